// Benchmark main: runs the registered benchmarks with the console reporter, then prints the
// declared ratios of two benchmarks measured in this same run (machines drift over minutes, so
// only ratios from one run are comparable).
#include "bench_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace gait::bench {
namespace {

struct Ratio {
    std::string title, subject, reference;
    double goal;
};

std::vector<Ratio>& ratios()
{
    static std::vector<Ratio> all;
    return all;
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime()
                    / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    const std::map<std::string, double>& seconds() const { return m_seconds; }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

RatioRegistration::RatioRegistration(std::string title, std::string subject, std::string reference, double goal)
{
    ratios().push_back({std::move(title), std::move(subject), std::move(reference), goal});
}

} // namespace gait::bench

int main(int argc, char** argv)
{
    using namespace gait::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (ratios().empty())
        return 0;
    std::printf("\n%-60s %10s %8s\n", "ratio (reference time / subject time)", "value", "goal");
    for (const Ratio& r : ratios()) {
        const auto s = reporter.seconds().find(r.subject);
        const auto ref = reporter.seconds().find(r.reference);
        if (s == reporter.seconds().end() || ref == reporter.seconds().end() || s->second <= 0) {
            std::printf("%-60s %10s\n", r.title.c_str(), "not run");
            continue;
        }
        const double value = ref->second / s->second;
        if (r.goal > 0)
            std::printf("%-60s %10.3f %8.2f%s\n", r.title.c_str(), value, r.goal, value >= r.goal ? "" : "  BELOW GOAL");
        else
            std::printf("%-60s %10.3f %8s\n", r.title.c_str(), value, "-");
    }
    return 0;
}
