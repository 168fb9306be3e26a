#include "markora/model/frame_pipeline.h"
#include "markora/model/frame_panel.h"
#include "markora/model/segmentation.h"
#include "markora/model/video_stream.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace markora {

namespace {

// Past this many workers each holds a decoder and a picture for little gain.
constexpr unsigned kMaxWorkers = 16;
// Pictures at least this large decode faster on frame threads when the keyframes leave fewer
// chunks than cores; smaller ones lose more to the threads' overhead than they gain.
constexpr long kThreadedPixels = 1280L * 720;

/// A decoded picture with its rows that may hold candidates; the other rows are all zero.
struct CandidatePicture {
    CFrameImage image;
    std::vector<std::uint8_t> rows;
};

} // namespace

void CFramePanel::SegmentFrame()
{
    image.Segment(stream.markerLists().at(static_cast<std::size_t>(frame)));
}

void CVideoStream::SegmentAll(const SegmentProgress& progress)
{
    SegmentCandidateRows(progress, [](const CFrameImage& image, const std::uint8_t* rows, CMarkerList& list) {
        if (image.pixels.size() < static_cast<std::size_t>(std::max(image.Width(), 0)) * std::max(image.Height(), 0) * 4)
            throw std::invalid_argument("frame image holds fewer pixels than its header says");
        SegmentPixels(image.pixels.data(), image.Width(), image.Height(), list, rows);
    });
}

void CVideoStream::SegmentAll(const SegmentProgress& progress, const FrameSegmenter& segment)
{
    // Rows left out are all zero, and a zero pixel passes no marker rule.
    SegmentCandidateRows(progress, [&segment](const CFrameImage& image, const std::uint8_t*, CMarkerList& list) {
        segment(image, list);
    });
}

void CVideoStream::SegmentCandidateRows(const SegmentProgress& progress, const RowSegmenter& segment)
{
    if (!HasVideo())
        return;
    using Pipeline = FramePipeline<CandidatePicture, CMarkerList>;
    // Every list of the file, also while locked: the lists are indexed by absolute frame and a
    // locked range would leave frames outside it with stale markers.
    const int last = static_cast<int>(m_markerLists.size()) - 1;
    const int frames = std::min(m_source->GetFrameCount(), last);
    const unsigned cores = UsableCores();

    Pipeline::Job job;
    job.results = last + 1;
    // Several chunks a worker keep the workers busy to the end; chunks start at keyframes,
    // where a decoder starts without decoding frames of the chunk before.
    const unsigned wanted = std::min(cores, kMaxWorkers);
    const int minChunk = std::max(1, frames / static_cast<int>(4 * wanted));
    job.chunks = ChunksAtKeyframes(m_source->KeyframePositions(), frames, minChunk);
    const unsigned workers = std::max(1u, std::min<unsigned>(wanted, static_cast<unsigned>(job.chunks.size())));
    // Long groups of pictures leave fewer chunks than cores: the decoders share out the rest.
    const long pixels = static_cast<long>(m_panels[0].image.Width()) * m_panels[0].image.Height();
    const unsigned decoderThreads = pixels >= kThreadedPixels ? std::max(1u, cores / workers) : 1u;

    // A source that cannot open a second decoder is decoded by itself, on one worker.
    std::unique_ptr<CFrameSource> spare = m_source->OpenForPass(decoderThreads);
    const bool parallel = spare != nullptr;
    std::mutex spareMutex;
    job.threads = parallel ? workers : 1;
    job.openDecoder = [this, parallel, decoderThreads, &spare, &spareMutex]() -> Pipeline::Decoder {
        const auto decode = [](CFrameSource& source, int frame, CandidatePicture& picture) {
            return source.DecodeCandidateRows(frame, picture.image, picture.rows) == S_OK;
        };
        if (!parallel)
            return [this, decode](int frame, CandidatePicture& picture) { return decode(*m_source, frame, picture); };
        std::shared_ptr<CFrameSource> own;
        {
            std::lock_guard lock(spareMutex);
            own = std::move(spare);
        }
        if (!own)
            own = m_source->OpenForPass(decoderThreads);
        if (!own)
            throw std::runtime_error("cannot open another decoder on " + m_source->name);
        return [own, decode](int frame, CandidatePicture& picture) { return decode(*own, frame, picture); };
    };
    // Rows without a pixel whose red exceeds its green cannot hold a candidate of any rule.
    job.process = [&segment](const CandidatePicture& picture, CMarkerList& list) {
        const bool known = picture.rows.size() == static_cast<std::size_t>(std::max(picture.image.Height(), 0));
        segment(picture.image, known ? picture.rows.data() : nullptr, list);
    };
    if (progress)
        job.progress = [&progress, last](int position) { progress(position, last); };

    std::vector<CMarkerList> lists = Pipeline::Run(job);
    m_markerLists = std::move(lists);
}

} // namespace markora
