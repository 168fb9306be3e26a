#include "bench_ratio.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/detection_settings.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "tests/support/temp_dir.h"
#include "tools/walkgen/walk_pair.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Camera 1 of the generated walk, as long as the shipped sample (250 frames at 640×480),
// written once per run: the shipped sample's look as MJPEG 4:4:4, and the lab-like scene as a
// phone films it (H.264 4:2:0).
std::filesystem::path Recording(walkgen::Scene scene, walkgen::Encoding encoding)
{
    static gait::test::TempDir dir;
    walkgen::WalkSettings settings;
    settings.scene = scene;
    if (scene == walkgen::Scene::Lab)
        settings.amplitude = walkgen::kFullAmplitude;
    const std::filesystem::path folder = dir / (scene == walkgen::Scene::Lab ? "lab" : "sample");
    if (!std::filesystem::exists(walkgen::RecordingPath(folder, 1)))
        walkgen::WriteWalkPair(folder, settings, encoding);
    return walkgen::RecordingPath(folder, 1);
}

const std::filesystem::path& Sample()
{
    static const std::filesystem::path path = Recording(walkgen::Scene::Plain, walkgen::Encoding::Mjpeg);
    return path;
}

const std::filesystem::path& Lab()
{
    static const std::filesystem::path path = Recording(walkgen::Scene::Lab, walkgen::Encoding::H264);
    return path;
}

// The whole-recording pass as Segmentation runs it; robust with the automatic threshold, whose
// sampling of the recording is part of the cost.
void TimeSegmentation(benchmark::State& state, const std::filesystem::path& path, bool robust)
{
    markora::CVideoStream stream;
    stream.Attach(std::make_unique<markora::CAviFrameSource>(path.string()));
    markora::DetectionSettings detection;
    detection.robust = robust;
    for (auto _ : state) {
        SegmentAll(stream, 1, detection);
        benchmark::DoNotOptimize(stream.markerLists().data());
    }
}

void BM_SeedSample(benchmark::State& state) { TimeSegmentation(state, Sample(), false); }
void BM_RobustSample(benchmark::State& state) { TimeSegmentation(state, Sample(), true); }
void BM_SeedLabH264(benchmark::State& state) { TimeSegmentation(state, Lab(), false); }
void BM_RobustLabH264(benchmark::State& state) { TimeSegmentation(state, Lab(), true); }
BENCHMARK(BM_SeedSample)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RobustSample)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeedLabH264)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RobustLabH264)->Unit(benchmark::kMillisecond)->UseRealTime();

// Robust detection may cost at most 1.25 × the seed rule's time on the same recording, i.e. a
// speed ratio of at least 0.8.
GAIT_BENCH_RATIO("Robust detection vs seed rule, sample walk MJPEG 4:4:4 (time at most 1.25x)",
                 "BM_RobustSample/real_time", "BM_SeedSample/real_time", 0.8);
GAIT_BENCH_RATIO("Robust detection vs seed rule, lab walk H.264 4:2:0 (time at most 1.25x)",
                 "BM_RobustLabH264/real_time", "BM_SeedLabH264/real_time", 0.8);

} // namespace
