// The clinical report's cost beside the analysis itself: analyser --cycles over ten passes of
// 30 s a side with a reference and an earlier session, against one pass a side of the same
// frames alone (goal: at most 1.2 times as long). Both runs start the program as a user does.
#include "tools/walkgen/walk_legs.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

constexpr int kPasses = 10;
constexpr int kPassFrames = 30 * 25;

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The fastest of `runs` runs of the program, in seconds; an error skips the benchmark.
double Fastest(benchmark::State& state, const QStringList& arguments, int runs)
{
    const QString program = QString::fromLatin1(GAIT_BIN_DIR) + "/analyser";
    double fastest = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(300000);
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().constData());
            return fastest;
        }
    }
    return fastest;
}

void BM_ReportOfTenPassesAgainstOnePass(benchmark::State& state)
{
    const walkgen::WalkSettings settings;
    const walkgen::WalkScene one(settings, 1), two(settings, 2);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gait-report-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    QStringList passes, single, reference;
    for (int p = 0; p < kPasses; ++p) {
        const auto left = folder / ("pass" + std::to_string(p) + "_1.skd"), right = folder / ("pass" + std::to_string(p) + "_2.skd");
        walkgen::WriteTrueJointTrack(one, settings.offsetFrames + p * kPassFrames, kPassFrames, left);
        walkgen::WriteTrueJointTrack(two, p * kPassFrames, kPassFrames, right);
        passes << "--left" << Q(left) << "--right" << Q(right);
        if (p < 4)
            reference << Q(left) << Q(right);
    }
    walkgen::WriteTrueJointTrack(one, settings.offsetFrames, kPasses * kPassFrames, folder / "whole_1.skd");
    walkgen::WriteTrueJointTrack(two, 0, kPasses * kPassFrames, folder / "whole_2.skd");
    single << "--left" << Q(folder / "whole_1.skd") << "--right" << Q(folder / "whole_2.skd") << "--same-clock";
    // The reference and the earlier session are made once, outside the timing.
    Fastest(state, QStringList{"--make-reference", Q(folder / "reference")} + reference, 1);
    Fastest(state, QStringList{"--cycles", Q(folder / "earlier")} + single, 1);
    const QStringList report = QStringList{"--cycles", Q(folder / "report")} + passes +
                               QStringList{"--same-clock", "--reference", Q(folder / "reference"), "--compare", Q(folder / "earlier")};
    double ratio = 0;
    for (auto _ : state) {
        // Taken in turns, so a busy moment of the machine falls on both alike.
        double plain = 1e9, full = 1e9;
        for (int run = 0; run < 15; ++run) {
            plain = std::min(plain, Fastest(state, QStringList{"--cycles", Q(folder / "plain")} + single, 1));
            full = std::min(full, Fastest(state, report, 1));
        }
        ratio = full / plain;
        state.counters["one_pass_s"] = plain;
        state.counters["ten_passes_s"] = full;
        state.counters["ratio"] = ratio;
        std::printf("analyser --cycles, ten passes of 30 s a side with reference and comparison: %.3f s; one pass of the same "
                    "frames alone: %.3f s; ratio %.2f (goal <= 1.2), the fastest of 15 runs each\n",
                    full, plain, ratio);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ReportOfTenPassesAgainstOnePass)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
