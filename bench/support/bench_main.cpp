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

// The list is a function-local static, built on the first call. Registration objects in other
// source files can therefore add to it during static initialization, whatever order those files
// are initialized in.
std::vector<Ratio>& ratios()
{
    static std::vector<Ratio> all;
    return all;
}

struct Figure {
    std::string title, benchmark, counter;
    double goal;
    bool atMost;
};

// Built on first use like ratios(), for the same reason; entries keep the order in which they were
// registered, and main prints them in that order.
std::vector<Figure>& figures()
{
    static std::vector<Figure> all;
    return all;
}

// Prints through the console reporter as usual and also keeps the numbers main needs once the runs
// are over. Both maps are filled only while the benchmarks run, so they are read after
// RunSpecifiedBenchmarks returns.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Failed runs and aggregates such as mean or median are passed over, so a benchmark that
        // failed is later listed as "not run". When a benchmark is repeated, the last repetition
        // overwrites the earlier ones.
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                // The adjusted time is in the run's own unit; dividing by the units per second
                // gives seconds (5 ms / 1000 = 0.005), so benchmarks reporting in different units
                // can be compared.
                m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime()
                    / benchmark::GetTimeUnitMultiplier(run.time_unit);
                for (const auto& [name, counter] : run.counters)
                    m_counters[run.benchmark_name() + "|" + name] = counter.value;
            }
    }
    const std::map<std::string, double>& seconds() const { return m_seconds; }
    const std::map<std::string, double>& counters() const { return m_counters; }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_counters;
};

} // namespace

RatioRegistration::RatioRegistration(std::string title, std::string subject, std::string reference, double goal)
{
    ratios().push_back({std::move(title), std::move(subject), std::move(reference), goal});
}

FigureRegistration::FigureRegistration(std::string title, std::string benchmark, std::string counter, double goal,
                                       bool atMost)
{
    figures().push_back({std::move(title), std::move(benchmark), std::move(counter), goal, atMost});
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

    if (!figures().empty()) {
        std::printf("\n%-60s %10s %10s\n", "figure", "value", "goal");
        for (const Figure& f : figures()) {
            // The key must be joined exactly as ReportRuns joins it: full benchmark name, "|",
            // counter name.
            const auto value = reporter.counters().find(f.benchmark + "|" + f.counter);
            if (value == reporter.counters().end()) {
                std::printf("%-60s %10s\n", f.title.c_str(), "not run");
                continue;
            }
            const bool met = f.atMost ? value->second <= f.goal : value->second >= f.goal;
            std::printf("%-60s %10.3f %s %7.2f%s\n", f.title.c_str(), value->second, f.atMost ? "<=" : ">=", f.goal,
                        met ? "" : "  NOT MET");
        }
    }
    // A missed goal only marks its printed line; the exit status stays 0.
    if (ratios().empty())
        return 0;
    std::printf("\n%-60s %10s %8s\n", "ratio (reference time / subject time)", "value", "goal");
    for (const Ratio& r : ratios()) {
        const auto s = reporter.seconds().find(r.subject);
        const auto ref = reporter.seconds().find(r.reference);
        // Both lookups are tested before either is dereferenced, and a zero subject time is
        // refused because it is the divisor below.
        if (s == reporter.seconds().end() || ref == reporter.seconds().end() || s->second <= 0) {
            std::printf("%-60s %10s\n", r.title.c_str(), "not run");
            continue;
        }
        const double value = ref->second / s->second;
        // A goal of 0, the default, means none was set: the value is printed with "-". With a goal
        // of 0.9, 9 ms against a subject's 12 ms gives 0.75 and is marked.
        if (r.goal > 0)
            std::printf("%-60s %10.3f %8.2f%s\n", r.title.c_str(), value, r.goal, value >= r.goal ? "" : "  BELOW GOAL");
        else
            std::printf("%-60s %10.3f %8s\n", r.title.c_str(), value, "-");
    }
    return 0;
}
