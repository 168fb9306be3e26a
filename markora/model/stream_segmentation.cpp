#include "markora/model/stream_segmentation.h"

#include "markora/model/automatic_threshold.h"
#include "markora/model/detection_settings.h"
#include "markora/model/frame_pipeline.h"
#include "markora/model/robust_segmentation.h"
#include "markora/model/segmentation.h"
#include "markora/model/still_blobs.h"
#include "markora/model/video_stream.h"

#include "common/worker_threads.h"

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

/// Makes the markers of a picture whose rows flagged 0 are all zero (null: no flags).
using RowSegmenter = std::function<void(const CFrameImage& image, const std::uint8_t* rows, CMarkerList& list)>;

/// The whole-file pass behind SegmentAll, decoding only the rows that may hold red pixels.
void SegmentCandidateRows(CVideoStream& stream, const SegmentProgress& progress, const RowSegmenter& segment)
{
    if (!stream.HasVideo())
        return;
    CFrameSource* const source = stream.source();
    using Pipeline = FramePipeline<CandidatePicture, CMarkerList>;
    // Every list of the file, also while locked: the lists are indexed by absolute frame and a
    // locked range would leave frames outside it with stale markers.
    const int last = static_cast<int>(stream.markerLists().size()) - 1;
    const int frames = std::min(source->GetFrameCount(), last);
    const unsigned cores = common::UsableCores();

    Pipeline::Job job;
    job.results = last + 1;
    // Several chunks a worker keep the workers busy to the end; chunks start at keyframes,
    // where a decoder starts without decoding frames of the chunk before.
    const unsigned wanted = std::min(cores, kMaxWorkers);
    const int minChunk = std::max(1, frames / static_cast<int>(4 * wanted));
    job.chunks = ChunksAtKeyframes(source->KeyframePositions(), frames, minChunk);
    const unsigned workers = std::max(1u, std::min<unsigned>(wanted, static_cast<unsigned>(job.chunks.size())));
    // Long groups of pictures leave fewer chunks than cores: the decoders share out the rest.
    const long pixels = static_cast<long>(stream.panel(0).image.Width()) * stream.panel(0).image.Height();
    const unsigned decoderThreads = pixels >= kThreadedPixels ? std::max(1u, cores / workers) : 1u;

    // A source that cannot open a second decoder is decoded by itself, on one worker.
    std::unique_ptr<CFrameSource> spare = source->OpenForPass(decoderThreads);
    const bool parallel = spare != nullptr;
    std::mutex spareMutex;
    job.threads = parallel ? workers : 1;
    job.openDecoder = [source, parallel, decoderThreads, &spare, &spareMutex]() -> Pipeline::Decoder {
        const auto decode = [](CFrameSource& from, int frame, CandidatePicture& picture) {
            return from.DecodeCandidateRows(frame, picture.image, picture.rows) == S_OK;
        };
        if (!parallel)
            return [source, decode](int frame, CandidatePicture& picture) { return decode(*source, frame, picture); };
        std::shared_ptr<CFrameSource> own;
        {
            std::lock_guard lock(spareMutex);
            own = std::move(spare);
        }
        if (!own)
            own = source->OpenForPass(decoderThreads);
        if (!own)
            throw std::runtime_error("cannot open another decoder on " + source->name);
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
    stream.markerLists() = std::move(lists);
    stream.SetLabelledByTrack(false);
}

} // namespace

void SegmentAll(CVideoStream& stream, const SegmentProgress& progress)
{
    SegmentCandidateRows(stream, progress, [](const CFrameImage& image, const std::uint8_t* rows, CMarkerList& list) {
        if (image.pixels.size() < static_cast<std::size_t>(std::max(image.Width(), 0)) * std::max(image.Height(), 0) * 4)
            throw std::invalid_argument("frame image holds fewer pixels than its header says");
        SegmentPixels(image.pixels.data(), image.Width(), image.Height(), list, rows);
    });
}

void SegmentAll(CVideoStream& stream, const SegmentProgress& progress, const FrameSegmenter& segment)
{
    // Rows left out are all zero, and a zero pixel passes no marker rule.
    SegmentCandidateRows(stream, progress, [&segment](const CFrameImage& image, const std::uint8_t*, CMarkerList& list) {
        segment(image, list);
    });
}

void SegmentAll(CVideoStream& stream, int n, const DetectionSettings& detection, const SegmentProgress& progress)
{
    if (!detection.robust) {
        SegmentAll(stream, progress);
        return;
    }
    if (!stream.HasVideo())
        return;
    const BlobRule rule = detection.Rule(detection.threshold.value_or(AutomaticThreshold(stream, detection.roi, detection.colour)), n);
    SegmentAll(stream, progress, [&rule, &detection](const CFrameImage& image, CMarkerList& list) {
        SegmentRobust(image, rule, detection.colour, list);
    });
    DropStillBlobs(stream.markerLists());
}

} // namespace markora
