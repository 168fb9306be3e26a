#pragma once

#include <string>

namespace gait::bench {

/// Declares a speed ratio printed after the benchmarks of this executable have run:
/// ratio = time of `reference` / time of `subject` (1.0 = as fast, above 1 = faster).
/// Names are benchmark names as Google Benchmark prints them (with arguments, e.g. "BM_X/640").
struct RatioRegistration {
    RatioRegistration(std::string title, std::string subject, std::string reference, double goal = 0.0);
};

/// Declares a figure printed after the benchmarks of this executable have run: the counter
/// `counter` of benchmark `benchmark` beside its goal, met when the value is at most the goal
/// (`atMost`) or at least it.
struct FigureRegistration {
    FigureRegistration(std::string title, std::string benchmark, std::string counter, double goal, bool atMost = true);
};

} // namespace gait::bench

#define GAIT_BENCH_CONCAT_(a, b) a##b
#define GAIT_BENCH_CONCAT(a, b) GAIT_BENCH_CONCAT_(a, b)
/// GAIT_BENCH_RATIO("decode vs plain FFmpeg", "BM_Ours", "BM_Plain", 0.9)
#define GAIT_BENCH_RATIO(...) \
    static const ::gait::bench::RatioRegistration GAIT_BENCH_CONCAT(gaitRatio_, __LINE__){__VA_ARGS__}
/// GAIT_BENCH_FIGURE("Next at 1080p, median ms", "BM_Tick/real_time", "next_median_ms", 40.0)
#define GAIT_BENCH_FIGURE(...) \
    static const ::gait::bench::FigureRegistration GAIT_BENCH_CONCAT(gaitFigure_, __LINE__){__VA_ARGS__}
