#include "markora/core/frame_pipeline.h"
#include "markora/core/frame_panel.h"
#include "markora/core/video_stream.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace markora {

namespace {
constexpr unsigned kMaxDecoders = 8;
} // namespace

void CFramePanel::SegmentFrame()
{
    image.Segment(stream.markerLists().at(static_cast<std::size_t>(frame)));
}

void CVideoStream::SegmentAll(const SegmentProgress& progress)
{
    SegmentAll(progress, [](const CFrameImage& image, CMarkerList& list) { image.Segment(list); });
}

void CVideoStream::SegmentAll(const SegmentProgress& progress, const FrameSegmenter& segment)
{
    if (!HasVideo())
        return;
    using Pipeline = FramePipeline<CFrameImage, CMarkerList>;
    // Every list of the file, also while locked: the lists are indexed by absolute frame and a
    // locked range would leave frames outside it with stale markers.
    const int last = static_cast<int>(m_markerLists.size()) - 1;
    const int frames = std::min(m_source->GetFrameCount(), last);

    Pipeline::Job job;
    job.results = last + 1;
    // A source that cannot open a second decoder is decoded by itself, on one worker.
    std::unique_ptr<CFrameSource> spare = m_source->OpenAnother();
    const bool parallel = spare != nullptr;
    std::mutex spareMutex;
    job.threads = parallel ? UsableCores() : 1;
    // Each decoder holds a few pictures of its own; past a handful, more decoders cost memory
    // (large on HD video) and gain little, while spare cores still segment.
    job.decoders = kMaxDecoders;
    // Several chunks a decoder keep the workers busy to the end; chunks start at keyframes,
    // where a decoder starts without decoding frames of the chunk before.
    const int minChunk = std::max(1, frames / static_cast<int>(4 * std::min(job.threads, kMaxDecoders)));
    job.chunks = ChunksAtKeyframes(m_source->KeyframePositions(), frames, minChunk);
    job.openDecoder = [this, parallel, &spare, &spareMutex]() -> Pipeline::Decoder {
        if (!parallel)
            return [this](int frame, CFrameImage& image) { return m_source->DecodePixels(frame, image) == S_OK; };
        std::shared_ptr<CFrameSource> own;
        {
            std::lock_guard lock(spareMutex);
            own = std::move(spare);
        }
        if (!own)
            own = m_source->OpenAnother();
        if (!own)
            throw std::runtime_error("cannot open another decoder on " + m_source->name);
        return [own](int frame, CFrameImage& image) { return own->DecodePixels(frame, image) == S_OK; };
    };
    // Segmentation reads pixels only, so the decoders skip the colour histograms.
    job.process = segment;
    if (progress)
        job.progress = [&progress, last](int position) { progress(position, last); };

    std::vector<CMarkerList> lists = Pipeline::Run(job);
    m_markerLists = std::move(lists);
}

} // namespace markora
