// Gait cycles: accuracy on the sample walk against walkgen's truth (through the whole pipeline:
// Markora's segmentation, sync and export, then the analysis Analyser's --cycles runs), and the
// speed of --cycles on a 100 000-frame pair. Each figure is printed with its goal.
#include "analyser/model/gait/gait_analysis.h"
#include "analyser/model/gait/joint_track_legs.h"
#include "markora/model/detection_settings.h"
#include "markora/model/joint_commands.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "segmented_walk.h"
#include "tools/walkgen/gait_event_truth.h"
#include "tools/walkgen/walk_legs.h"
#include "tools/walkgen/walk_pair.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

using namespace analyser::cycles;

std::filesystem::path FreshFolder(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(std::random_device{}()));
}

struct Accuracy {
    double rms[3] = {-1, -1, -1};  // hip, knee, ankle (after its constant offset), degrees
    double eventFrames = -1;       // the largest distance of a detected event from the true one
    double strideError = -1;       // percent, the worst side
    std::string error;
};

// Compares an analysis of legs whose frame 0 is frame `first[l]` of camera l + 1 with the truth.
Accuracy Compare(const walkgen::WalkSettings& settings, const GaitAnalysis& analysis, const int first[2])
{
    Accuracy accuracy;
    double squares[3] = {0, 0, 0};
    int count = 0;
    accuracy.eventFrames = 0;
    for (const LegAnalysis& leg : analysis.legs) {
        const int camera = leg.side == Side::Left ? 1 : 2;
        const walkgen::WalkScene scene(settings, camera);
        const int frames = static_cast<int>(leg.angles.size());
        double offset = 0;
        for (int f = 0; f < frames; ++f)
            offset += (leg.angles[f].ankle - scene.Truth(first[camera - 1] + f).angles.ankle) / frames;
        for (int f = 0; f < frames; ++f) {
            const walkgen::JointAngles truth = scene.Truth(first[camera - 1] + f).angles;
            squares[0] += std::pow(leg.angles[f].hip - truth.hip, 2);
            squares[1] += std::pow(leg.angles[f].knee - truth.knee, 2);
            squares[2] += std::pow(leg.angles[f].ankle - offset - truth.ankle, 2);
            ++count;
        }
        const auto truth = walkgen::TrueEvents(settings, camera, first[camera - 1] + frames);
        for (const bool heelStrike : {true, false})
            for (int f : heelStrike ? leg.events.heelStrikes : leg.events.toeOffs) {
                double nearest = 1e9;
                for (const walkgen::TrueEvent& e : truth)
                    if (e.heelStrike == heelStrike)
                        nearest = std::min(nearest, std::abs(f + first[camera - 1] - std::round(e.frame)));
                accuracy.eventFrames = std::max(accuracy.eventFrames, nearest);
            }
    }
    for (int a = 0; a < 3; ++a)
        accuracy.rms[a] = std::sqrt(squares[a] / count);
    const auto summary = Summarise(analysis);
    if (!summary.value) {
        accuracy.error = summary.status.message;
        return accuracy;
    }
    // The worst of the left, right and common stride times.
    for (const GaitParameter& p : summary.value->parameters)
        if (p.name == "stride_time" && p.value)
            accuracy.strideError =
                std::max(accuracy.strideError, 100 * std::abs(*p.value - settings.cycleSeconds) / settings.cycleSeconds);
    return accuracy;
}

void Report(benchmark::State& state, const char* what, const Accuracy& a)
{
    state.counters["hip_rms_deg"] = a.rms[0];
    state.counters["knee_rms_deg"] = a.rms[1];
    state.counters["ankle_rms_deg"] = a.rms[2];
    state.counters["event_frames"] = a.eventFrames;
    state.counters["stride_err_pct"] = a.strideError;
    std::printf("gait cycles, %s: hip %.2f deg, knee %.2f deg, ankle %.2f deg RMS (goal <= 2); events within %.0f "
                "frame(s) (goal <= 1); stride time off by %.2f %% (goal <= 1)%s%s\n",
                what, a.rms[0], a.rms[1], a.rms[2], a.eventFrames, a.strideError, a.error.empty() ? "" : "; ",
                a.error.c_str());
}

// The sample walk through Markora as `./run` runs it: segmentation, Find Samples, Lock, export;
// then both files analysed as --cycles --same-clock analyses them. The lab-like H.264 pair goes
// through the robust detection and the joint tracking instead.
void BM_SampleWalkThroughThePipeline(benchmark::State& state)
{
    const auto encoding = static_cast<walkgen::Encoding>(state.range(0));
    const bool lab = state.range(1) != 0;
    walkgen::WalkSettings settings;
    markora::DetectionSettings detection;
    if (lab) {
        // The lab-like scene with the full stride, found by the robust detection and tracked.
        settings.scene = walkgen::Scene::Lab;
        settings.amplitude = walkgen::kFullAmplitude;
        detection.robust = true;
    }
    const std::filesystem::path folder = FreshFolder("gait-cycles-");
    walkgen::WriteWalkPair(folder, settings, encoding);
    for (auto _ : state) {
        gait::bench::SegmentedWalk recordings(folder, detection);
        markora::CStreamPair& pair = recordings.pair;
        pair.FindSamples();
        pair.Lock();
        if (lab) {
            markora::TrackCommand(pair, recordings.prompt);
            pair.SetExportByLabel(true);
        }
        const std::filesystem::path base = folder / "out" / "markora";
        pair.ExportJointTracks(base);
        const auto input = ReadLegFiles({base.string() + "1.skd", base.string() + "2.skd", true});
        Accuracy accuracy;
        if (!input.value) {
            accuracy.error = input.status.message;
        } else if (const auto analysis = Analyse(*input.value, {}); !analysis.value) {
            accuracy.error = analysis.status.message;
        } else {
            const int first[2] = {pair.Stream(1).start(), pair.Stream(2).start()};
            accuracy = Compare(settings, *analysis.value, first);
        }
        Report(state, lab ? "lab scene, full stride, H.264 pair, robust detection and tracking" : "sample walk (MJPEG) through Markora", accuracy);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_SampleWalkThroughThePipeline)
    ->Args({static_cast<int>(walkgen::Encoding::Mjpeg), 0})
    ->Args({static_cast<int>(walkgen::Encoding::H264), 1})
    ->ArgNames({"encoding", "lab"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The analysis alone on the true marker centres (whole pixels) of the sample walk.
void BM_SampleWalkTrueMarkers(benchmark::State& state)
{
    const walkgen::WalkSettings settings;
    const int first[2] = {settings.offsetFrames, 0};
    const GaitInput input{static_cast<double>(settings.fps),
                          {{Side::Left, "walk1", walkgen::TrueLegTrack(walkgen::WalkScene(settings, 1), first[0], settings.frames)},
                           {Side::Right, "walk2", walkgen::TrueLegTrack(walkgen::WalkScene(settings, 2), first[1], settings.frames)}},
                          true,
                          std::nullopt};
    for (auto _ : state) {
        const auto analysis = Analyse(input, {});
        Report(state, "sample walk, true markers", Compare(settings, *analysis.value, first));
    }
}
BENCHMARK(BM_SampleWalkTrueMarkers)->Iterations(1)->Unit(benchmark::kMillisecond);

// analyser --cycles on a pair of 100 000-frame joint-track files (goal: under 1 s), the
// program started as a user starts it.
void BM_CyclesCommand100kFrames(benchmark::State& state)
{
    const walkgen::WalkSettings settings;
    const std::filesystem::path folder = FreshFolder("gait-cycles-100k-");
    std::filesystem::create_directories(folder);
    constexpr int kFrames = 100000;
    walkgen::WriteTrueJointTrack(walkgen::WalkScene(settings, 1), settings.offsetFrames, kFrames, folder / "walk1.skd");
    walkgen::WriteTrueJointTrack(walkgen::WalkScene(settings, 2), 0, kFrames, folder / "walk2.skd");
    const QString program = QString::fromLatin1(GAIT_BIN_DIR) + "/analyser";
    const QStringList arguments{"--cycles", QString::fromStdString((folder / "out").string()), "--left",
                                QString::fromStdString((folder / "walk1.skd").string()), "--right",
                                QString::fromStdString((folder / "walk2.skd").string()), "--same-clock"};
    double fastest = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(120000);
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (process.exitCode() != 0)
            state.SkipWithError(process.readAllStandardError().constData());
    }
    std::printf("analyser --cycles on a 100 000-frame pair: %.2f s, the fastest of %d runs (goal < 1 s)\n", fastest,
                static_cast<int>(state.iterations()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_CyclesCommand100kFrames)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
