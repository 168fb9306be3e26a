// Walkway passes as a new user runs them: robust detection, Track, Export by Label, and the CSV
// read back through the lab files' reader, against the truth of where each joint is and
// whether it can be seen. Per row: the share of seen joints within the tolerance (3 px at
// 720p, 4 px at 1080p), the share of frames right (every seen joint right, nothing written
// where a joint is hidden), and the positions written where a joint is hidden or outside the
// picture further than 4 × the tolerance from it. And the wall time of robust detection + Track
// against the specified rule's segmentation alone on the same 1080p recording.
#include "bench_ratio.h"
#include "labfiles/csv_file.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/detection_settings.h"
#include "markora/model/joint_tracking.h"
#include "markora/model/lab_export.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "segmented_walk.h"
#include "tools/walkgen/walk_pair.h"
#include "walkway_recordings.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

using walkgen::MarkerColour;

struct Score {
    int seen = 0;
    int seenRight = 0;
    int frames = 0;
    int framesRight = 0;
    int writtenWhereHidden = 0;
};

void Measure(Score& score, const labfiles::LabData& csv, const walkgen::WalkScene& scene, int frames, double tolerance)
{
    for (int f = 0; f < frames; ++f) {
        const walkgen::FrameTruth truth = scene.Truth(f);
        bool right = true;
        for (int j = 0; j < walkgen::kMarkerCount; ++j) {
            const labfiles::LabSample sample = static_cast<std::size_t>(f) < csv.frameCount ? csv.At(f, j) : std::nullopt;
            const double error = sample ? std::hypot(sample->x - truth.markers[j].x, sample->y - truth.markers[j].y) : 0;
            if (truth.seen[j]) {
                ++score.seen;
                const bool jointRight = sample && error <= tolerance;
                score.seenRight += jointRight;
                right = right && jointRight;
            } else if (sample && error > 4 * tolerance) {
                ++score.writtenWhereHidden;
                right = false;
            }
        }
        ++score.frames;
        score.framesRight += right;
    }
}

// The rule a user sets for the walk's markers: red, the sticker's green as picked from a
// marker, bright.
markora::DetectionSettings RobustFor(MarkerColour colour)
{
    markora::DetectionSettings detection;
    detection.robust = true;
    if (colour == MarkerColour::Green)
        detection.colour = markora::MarkerColour::Picked(60, 205, 70);
    else if (colour == MarkerColour::Bright)
        detection.colour = {markora::MarkerColour::Kind::Bright};
    return detection;
}

void BM_WalkwayAccuracy(benchmark::State& state)
{
    const int height = static_cast<int>(state.range(0));
    const walkgen::WalkSettings settings =
        gait::bench::WalkwaySettings(height, static_cast<int>(state.range(1)), static_cast<MarkerColour>(state.range(2)));
    const double tolerance = height >= 1080 ? 4 : 3;
    const std::filesystem::path folder = gait::bench::WalkwayPairFolder(settings);
    const std::filesystem::path base = folder / ("csv-" + std::to_string(std::random_device{}())) / "walkway";

    for (auto _ : state) {
        gait::bench::SegmentedWalk recordings(folder, RobustFor(settings.markerColour));
        markora::CStreamPair& pair = recordings.pair;
        for (int n = 1; n <= 2; ++n)
            markora::TrackJoints(pair.Stream(n).markerLists(), 0);
        pair.SetExportByLabel(true);
        const common::Status written = markora::ExportLabCsv(pair, base);
        Score score;
        for (int n = 1; n <= 2 && written.ok(); ++n) {
            std::filesystem::path csv = base;
            csv += std::to_string(n) + ".csv";
            const auto read = labfiles::ReadCsvFile(csv);
            if (read.value)
                Measure(score, *read.value, walkgen::WalkScene(settings, n), pair.Stream(n).length(), tolerance);
        }
        state.counters["seen_right"] = score.seen ? double(score.seenRight) / score.seen : 0;
        state.counters["frames_right"] = score.frames ? double(score.framesRight) / score.frames : 0;
        state.counters["written_where_hidden"] = written.ok() ? score.writtenWhereHidden : -1;
    }
    std::filesystem::remove_all(base.parent_path());
}

void Rows(benchmark::internal::Benchmark* bench)
{
    for (int height : {720, 1080})
        for (int fps : {25, 50})
            for (MarkerColour colour : {MarkerColour::Red, MarkerColour::Green, MarkerColour::Bright})
                bench->Args({height, fps, static_cast<int>(colour)});
}

// colour 0 red, 1 green, 2 bright (retro-reflective); both cameras, so both directions.
BENCHMARK(BM_WalkwayAccuracy)
    ->Apply(Rows)
    ->ArgNames({"height", "fps", "colour"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

const std::filesystem::path& FullHdRecording()
{
    static const std::filesystem::path path =
        walkgen::RecordingPath(gait::bench::WalkwayPairFolder(gait::bench::WalkwaySettings(1080, 25, MarkerColour::Red)), 1);
    return path;
}

void TimeDetection(benchmark::State& state, bool robustAndTrack)
{
    markora::CVideoStream stream;
    stream.Attach(std::make_unique<markora::CAviFrameSource>(FullHdRecording().string()));
    for (auto _ : state) {
        SegmentAll(stream, 1, robustAndTrack ? RobustFor(MarkerColour::Red) : markora::DetectionSettings{});
        if (robustAndTrack)
            markora::TrackJoints(stream.markerLists(), 0);
        benchmark::DoNotOptimize(stream.markerLists().data());
    }
}

void BM_WalkwaySpecifiedSegmentation(benchmark::State& state) { TimeDetection(state, false); }
void BM_WalkwayRobustAndTrack(benchmark::State& state) { TimeDetection(state, true); }
BENCHMARK(BM_WalkwaySpecifiedSegmentation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WalkwayRobustAndTrack)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Robust detection and Track may take at most 1.3 × the specified rule's segmentation.
GAIT_BENCH_RATIO("robust detection + Track vs the specified segmentation, 1080p walkway (time at most 1.3x)",
                 "BM_WalkwayRobustAndTrack/iterations:1/real_time", "BM_WalkwaySpecifiedSegmentation/iterations:1/real_time",
                 1 / 1.3);

} // namespace
