#include "markora/model/automatic_threshold.h"

#include "markora/model/excess_threshold.h"
#include "markora/model/frame_pipeline.h"
#include "markora/model/robust_segmentation.h"
#include "markora/model/video_stream.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace markora {
namespace {

// Enough frames to see the markers in several places and the light change, few enough that
// choosing costs a sliver of the pass.
constexpr int kThresholdSamples = 4;

// kThresholdSamples frames spread evenly, each moved back to the keyframe at or before it, so
// a decoder reaches it without decoding the frames in between.
std::vector<int> SampleFrames(const std::vector<int>& keyframes, int frames)
{
    std::vector<int> samples;
    const int count = std::min(frames, kThresholdSamples);
    for (int i = 0; i < count; ++i) {
        int frame = static_cast<int>((static_cast<long long>(i) * 2 + 1) * frames / (2 * count));
        const auto key = std::upper_bound(keyframes.begin(), keyframes.end(), frame);
        if (key != keyframes.begin())
            frame = *(key - 1);
        if (samples.empty() || samples.back() != frame)
            samples.push_back(frame);
    }
    return samples;
}

} // namespace

int AutomaticThreshold(const CVideoStream& stream, const std::optional<PixelRect>& roi, const MarkerColour& colour)
{
    if (!stream.HasVideo())
        return 1;
    CFrameSource* const source = stream.source();
    const std::vector<int> samples = SampleFrames(source->KeyframePositions(), source->GetFrameCount());
    if (samples.empty())
        return 1;
    using Pipeline = FramePipeline<CFrameImage, ExcessHistogram>;
    Pipeline::Job job;
    job.results = static_cast<int>(samples.size());
    for (int i = 0; i < job.results; ++i)
        job.chunks.push_back({i, i + 1});
    std::mutex sourceMutex;
    // Workers that find no decoder of their own share the stream's, one at a time.
    job.openDecoder = [source, &samples, &sourceMutex]() -> Pipeline::Decoder {
        std::shared_ptr<CFrameSource> other = source->OpenAnother();
        if (other)
            return [other, &samples](int i, CFrameImage& image) {
                return other->DecodePixels(samples[static_cast<std::size_t>(i)], image) == S_OK;
            };
        return [source, &samples, &sourceMutex](int i, CFrameImage& image) {
            std::lock_guard lock(sourceMutex);
            return source->DecodePixels(samples[static_cast<std::size_t>(i)], image) == S_OK;
        };
    };
    job.process = [&roi, &colour](const CFrameImage& image, ExcessHistogram& histogram) {
        histogram.fill(0);
        thread_local std::vector<std::uint8_t> scores;
        if (!image.pixels.empty())
            AddExcess(ScorePicture(ViewOf(image), colour, scores), roi, histogram);
    };
    const std::vector<ExcessHistogram> histograms = Pipeline::Run(job);
    ExcessHistogram sum{};
    for (const ExcessHistogram& h : histograms)
        for (std::size_t e = 0; e < sum.size(); ++e)
            sum[e] += h[e];
    return ChooseThreshold(sum);
}

} // namespace markora
