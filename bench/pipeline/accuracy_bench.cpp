// Tracking accuracy of the whole pipeline on the full sample walk, as counters: how far the
// markers Markora finds are from the truth, how often a frame has exactly the five markers,
// and how far Analyser's knee–ankle–toes angular velocity is from the true one.
#include "analyser/model/gait_loader.h"
#include "analyser/model/graph_panel.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "segmented_walk.h"
#include "tools/walkgen/walk_accuracy.h"
#include "tools/walkgen/walk_pair.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// The recordings are written once, before the timed loop. The loop then segments them, compares
// the markers of both cameras with the scene, exports the pair and reads the first recording's
// file back for the angular velocity.
void BM_SampleWalkAccuracy(benchmark::State& state)
{
    const auto codec = static_cast<aviwriter::Codec>(state.range(0));
    // The random number keeps runs that overlap in time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("gait-accuracy-" + std::to_string(std::random_device{}()));
    const walkgen::WalkSettings settings;
    walkgen::WriteWalkPair(folder, settings, codec);

    for (auto _ : state) {
        gait::bench::SegmentedWalk recordings(folder);
        markora::CStreamPair& pair = recordings.pair;
        double meanError = 0, maxError = 0, fiveShare = 0;
        for (int n = 1; n <= 2; ++n) {
            // One entry per frame, created up front, so a frame without markers stays as an empty
            // entry and later frames keep their index.
            std::vector<std::vector<walkgen::PixelPoint>> found(settings.frames);
            for (int f = 0; f < settings.frames; ++f) {
                const markora::CMarkerList& list = pair.Stream(n).markerLists().at(f);
                for (std::size_t m = 0; m < list.size(); ++m)
                    found[f].push_back({static_cast<double>(list[m].x), static_cast<double>(list[m].y)});
            }
            const walkgen::MarkerAccuracy accuracy = walkgen::CompareMarkers(walkgen::WalkScene(settings, n), found);
            // Each recording adds half its value, which makes the mean error and the five-marker
            // share averages of the two. The maximum is the worse of both: means of 0.4 and 0.6 px
            // give 0.5, maxima of 1 and 3 px give 3.
            meanError += accuracy.meanError / 2;
            maxError = std::max(maxError, accuracy.maxError);
            fiveShare += accuracy.fiveMarkerShare / 2;
        }
        // The pair is synchronised, then locked, then saved. Start and length are read further
        // down, after these steps, so that the truth covers the same stretch of the walk as the
        // file.
        pair.FindSamples();
        pair.Lock();
        const std::filesystem::path base = folder / "data_an" / "markora";
        pair.SaveFile(base, 1);
        const analyser::GraphPanel upper = analyser::GraphPanel::Upper(), lower = analyser::GraphPanel::Lower();
        std::vector<analyser::GaitRecord> upperRecords, lowerRecords;
        // Stays at -1 when the file does not load. A real RMS is never negative, so the counter
        // shows the failure.
        double rms = -1;
        if (analyser::LoadGaitFile(base.string() + "1.skd", upper, lower, upperRecords, lowerRecords).added) {
            const int length = pair.Stream(1).length();
            std::vector<double> measured;
            // A velocity needs two neighbouring frames, so there is one value fewer than frames: a
            // length of 100 gives k from 0 to 98. Writing k + 1 on the left also gives no pass at
            // all for a length of 0.
            for (int k = 0; k + 1 < length; ++k)
                measured.push_back(upperRecords[0].UrSample(0, k));
            // File frame 0 is walk frame start(), hence the offset passed to the truth. Without it
            // the two curves would be shifted against each other.
            rms = walkgen::RmsDifference(
                measured, walkgen::TrueKneeAnkleToesVelocity(walkgen::WalkScene(settings, 1), pair.Stream(1).start(), length, settings.fps));
        }
        state.counters["mean_err_px"] = meanError;
        state.counters["max_err_px"] = maxError;
        state.counters["five_markers"] = fiveShare;
        state.counters["kat_rms_deg_s"] = rms;
    }
    // With an error code, remove_all reports a failed clean-up there instead of throwing, and the
    // measured counters still come out.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Raw BGR24 (the exact pictures), the sample's MJPEG 4:4:4 and MPEG-4 (what compression costs).
BENCHMARK(BM_SampleWalkAccuracy)
    ->Arg(static_cast<int>(aviwriter::Codec::RawBgr24))
    ->Arg(static_cast<int>(aviwriter::Codec::Mjpeg))
    ->Arg(static_cast<int>(aviwriter::Codec::Mpeg4))
    ->ArgName("codec")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
