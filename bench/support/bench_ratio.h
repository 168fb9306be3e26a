#pragma once

#include <string>

namespace gait::bench {

/// Declares a speed ratio printed after the benchmarks of this executable have run:
/// ratio = time of `reference` / time of `subject` (1.0 = as fast, above 1 = faster).
/// Names are benchmark names as Google Benchmark prints them (with arguments, e.g. "BM_X/640").
struct RatioRegistration {
    RatioRegistration(std::string title, std::string subject, std::string reference, double goal = 0.0);
};

} // namespace gait::bench

#define GAIT_BENCH_CONCAT_(a, b) a##b
#define GAIT_BENCH_CONCAT(a, b) GAIT_BENCH_CONCAT_(a, b)
/// GAIT_BENCH_RATIO("decode vs plain FFmpeg", "BM_Ours", "BM_Plain", 0.9)
#define GAIT_BENCH_RATIO(...) \
    static const ::gait::bench::RatioRegistration GAIT_BENCH_CONCAT(gaitRatio_, __LINE__){__VA_ARGS__}
