/*
 * Times SegmentPixels on single synthetic four-byte-per-pixel frames, without any decoding. One
 * kind of frame has five red discs on a noisy background, the other is reddish in every pixel and
 * so gives the rule far more to do. Run holds the timed loop for SegmentPixels, while the direct
 * rule has its own loop over the same 160x120 frame. The ratio at the end compares those two.
 */
#include "bench_ratio.h"
#include "markora/model/segmentation.h"
#include "tests/markora/model/direct_segmentation.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Pixels = std::vector<std::uint8_t>;

// A walk-like frame: a noisy greenish background and five red discs of radius 6.
Pixels FiveMarkerFrame(int w, int h)
{
    Pixels p(static_cast<std::size_t>(w) * h * 4);
    // The fixed seed gives the same noise in every run, which keeps timings comparable.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> noise(0, 40);
    // Red reaches at most 110 while green starts at 120, so no background pixel is more red than
    // green. The fourth byte keeps the zero the vector was filled with.
    for (std::size_t i = 0; i < p.size(); i += 4) {
        p[i] = static_cast<std::uint8_t>(90 + noise(random));
        p[i + 1] = static_cast<std::uint8_t>(120 + noise(random));
        p[i + 2] = static_cast<std::uint8_t>(70 + noise(random));
    }
    // The positions are fixed, so the frame must be at least 347 wide and 452 high: the discs
    // reach x = 346 and y = 451. A smaller size would write to wrong pixels or past the end.
    const int centres[5][2] = {{300, 80}, {310, 200}, {305, 330}, {290, 440}, {340, 445}};
    for (const auto& c : centres)
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                if (dx * dx + dy * dy <= 36) {
                    std::uint8_t* q = &p[(static_cast<std::size_t>(c[1] + dy) * w + c[0] + dx) * 4];
                    q[0] = 30;
                    q[1] = 30;
                    // Red fades from 255 at the centre to 255 - 3 * 36 = 147 at the rim, still
                    // well above the 30 of green and blue.
                    q[2] = static_cast<std::uint8_t>(255 - 3 * (dx * dx + dy * dy));
                }
    return p;
}

Pixels AllCandidateFrame(int w, int h)
{
    Pixels p(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < p.size(); i += 4) {
        p[i + 1] = 40;
        // Here i is a byte offset in steps of 4, so red runs 100, 104, 108 up to 196 and then goes
        // on at 103. It stays at least 60 above green, and blue is zero.
        p[i + 2] = static_cast<std::uint8_t>(100 + i % 97);
    }
    return p;
}

void Run(benchmark::State& state, const Pixels& frame, int w, int h)
{
    // The list lives outside the loop and is handed to every pass again. The frame is built by the
    // caller before the loop, so painting it is not timed.
    markora::CMarkerList markers;
    for (auto _ : state) {
        markora::SegmentPixels(frame.data(), w, h, markers);
        benchmark::DoNotOptimize(markers.size());
    }
}

void BM_SegmentFiveMarkers640x480(benchmark::State& state)
{
    Run(state, FiveMarkerFrame(640, 480), 640, 480);
}
BENCHMARK(BM_SegmentFiveMarkers640x480)->Unit(benchmark::kMillisecond);

void BM_SegmentAllCandidates640x480(benchmark::State& state)
{
    Run(state, AllCandidateFrame(640, 480), 640, 480);
}
BENCHMARK(BM_SegmentAllCandidates640x480)->Unit(benchmark::kMillisecond);

void BM_SegmentAllCandidates160x120(benchmark::State& state)
{
    Run(state, AllCandidateFrame(160, 120), 160, 120);
}
BENCHMARK(BM_SegmentAllCandidates160x120)->Unit(benchmark::kMillisecond);

void BM_DirectRuleAllCandidates160x120(benchmark::State& state)
{
    const Pixels frame = AllCandidateFrame(160, 120);
    for (auto _ : state)
        benchmark::DoNotOptimize(markora::test::DirectSegment(frame.data(), 160, 120));
}
BENCHMARK(BM_DirectRuleAllCandidates160x120)->Unit(benchmark::kMillisecond);

// These benchmarks do not use UseRealTime, so their names have no suffix.
GAIT_BENCH_RATIO("Segment vs direct rule, 160x120 all candidates", "BM_SegmentAllCandidates160x120",
                 "BM_DirectRuleAllCandidates160x120");

} // namespace
