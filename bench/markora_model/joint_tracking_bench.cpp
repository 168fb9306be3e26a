// Joint tracking of a long recording: the walk's five markers with two fringe blobs beside them
// in every frame, tracked from an unlabelled first frame; the cost per frame.
#include "bench_ratio.h"
#include "markora/model/joint_tracking.h"
#include "tools/walkgen/walk_scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kFrames = 15000;  // ten minutes at 25 frames a second

std::vector<markora::CMarkerList> FringedWalk()
{
    walkgen::WalkSettings settings;
    settings.amplitude = walkgen::kFullAmplitude;
    const walkgen::WalkScene scene(settings, 1);
    std::vector<markora::CMarkerList> lists(kFrames + 1);
    for (int f = 0; f <= kFrames; ++f) {
        const auto truth = scene.Truth(f);
        markora::CMarkerList& list = lists[static_cast<std::size_t>(f)];
        for (const walkgen::PixelPoint& m : truth.markers)
            list.push_back({.x = static_cast<int>(std::lround(m.x)), .y = static_cast<int>(std::lround(m.y))});
        for (int k = 0; k < 2; ++k) {
            const walkgen::PixelPoint& m = truth.markers[static_cast<std::size_t>((f + 2 * k) % walkgen::kMarkerCount)];
            list.push_back({.x = static_cast<int>(m.x) + 9 - 18 * k, .y = static_cast<int>(m.y) + 5});
        }
    }
    return lists;
}

void BM_TrackJoints(benchmark::State& state)
{
    const std::vector<markora::CMarkerList> walk = FringedWalk();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<markora::CMarkerList> lists = walk;
        state.ResumeTiming();
        benchmark::DoNotOptimize(markora::TrackJoints(lists, 0));
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(kFrames + 1) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrackJoints)->Unit(benchmark::kMillisecond);

GAIT_BENCH_FIGURE("Track: microseconds per frame, five markers and two fringe blobs", "BM_TrackJoints", "us_per_frame", 100.0);

} // namespace
