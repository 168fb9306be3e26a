// Whether a joint-track file holds the right joints: the walk's two recordings go through
// Markora (segmentation, synchronisation, lock, export) and each file is read back through
// Analyser's reader; a frame is right when its five slots are each within 3 px of the true
// joint. Counters: that share, the mean slot error and the share of aligned files (every frame
// record of 30 values on its two lines of 15), and the share of frames segmented into exactly
// five markers (the others were repaired by the export).
#include "jointtrack/analyser_reader.h"
#include "markora/model/detection_settings.h"
#include "markora/model/joint_tracking.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "segmented_walk.h"
#include "tools/walkgen/walk_pair.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

namespace {

enum class Walk { Sample, Lab };
/// Seed: the specified rule and export. Robust: robust detection, joint tracking from the first
/// frame, export by label.
enum class Path { Seed, Robust };

constexpr double kRightWithin = 3.0;

walkgen::WalkSettings SettingsOf(Walk walk)
{
    walkgen::WalkSettings settings;
    if (walk == Walk::Lab) {
        settings.scene = walkgen::Scene::Lab;
        settings.amplitude = walkgen::kFullAmplitude;
    }
    return settings;
}

/// The recordings of each walk and encoding, written once for all paths.
class Recordings {
public:
    ~Recordings()
    {
        std::error_code ignored;
        for (const auto& [key, folder] : m_folders)
            std::filesystem::remove_all(folder, ignored);
    }
    const std::filesystem::path& Folder(Walk walk, walkgen::Encoding encoding)
    {
        auto& folder = m_folders[{walk, encoding}];
        if (folder.empty()) {
            folder = std::filesystem::temp_directory_path() / ("gait-slots-" + std::to_string(std::random_device{}()));
            walkgen::WriteWalkPair(folder, SettingsOf(walk), encoding);
        }
        return folder;
    }

private:
    std::map<std::pair<Walk, walkgen::Encoding>, std::filesystem::path> m_folders;
};

Recordings& SharedRecordings()
{
    static Recordings recordings;
    return recordings;
}

/// Every frame record of the file on two lines of 15 values each.
bool Aligned(const std::filesystem::path& path, int records)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int header = 0; header < 4 && std::getline(in, line); ++header) {
    }
    for (int f = 0; f < records; ++f) {
        for (int half = 0; half < 3; ++half) {
            if (!std::getline(in, line))
                return false;
            std::istringstream values(line);
            const auto count = std::distance(std::istream_iterator<std::string>(values), std::istream_iterator<std::string>());
            if (count != (half < 2 ? 15 : 0))
                return false;
        }
    }
    return true;
}

struct SlotAccuracy {
    int frames = 0;
    int right = 0;
    double errorSum = 0;
    int slots = 0;
    int files = 0;
    int aligned = 0;
    int fiveMarkerFrames = 0;
};

void Measure(SlotAccuracy& accuracy, const markora::CVideoStream& stream, const walkgen::WalkScene& scene,
             const std::filesystem::path& path)
{
    const auto read = jointtrack::ReadAnalyserJointTrack(path);
    ++accuracy.files;
    if (!read.value)
        return;
    accuracy.aligned += Aligned(path, read.value->frameCount);
    // The record past the last frame has no picture of its own.
    const int frames = std::min<int>(static_cast<int>(read.value->FramesRead()), stream.length());
    for (int f = 0; f < frames; ++f) {
        const walkgen::FrameTruth truth = scene.Truth(stream.start() + f);
        bool right = true;
        for (int half = 0; half < 2; ++half) {
            for (int k = 0; k < walkgen::kMarkerCount; ++k) {
                const common::Point3<double>& slot = read.value->Joint(static_cast<std::size_t>(f), 5 * half + k);
                const double error = std::hypot(slot.x - truth.markers[k].x, slot.y - truth.markers[k].y);
                right = right && error <= kRightWithin;
                accuracy.errorSum += error;
                ++accuracy.slots;
            }
        }
        accuracy.right += right;
        accuracy.fiveMarkerFrames += stream.markerLists().at(static_cast<std::size_t>(stream.start() + f)).size() == 5;
        ++accuracy.frames;
    }
}

void BM_JointSlotAccuracy(benchmark::State& state)
{
    const auto walk = static_cast<Walk>(state.range(0));
    const auto encoding = static_cast<walkgen::Encoding>(state.range(1));
    const auto path = static_cast<Path>(state.range(2));
    const walkgen::WalkSettings settings = SettingsOf(walk);
    const std::filesystem::path folder = SharedRecordings().Folder(walk, encoding);

    for (auto _ : state) {
        gait::bench::SegmentedWalk recordings(folder, markora::DetectionSettings{.robust = path == Path::Robust});
        markora::CStreamPair& pair = recordings.pair;
        if (path == Path::Robust)
            for (int n = 1; n <= 2; ++n)
                markora::TrackJoints(pair.Stream(n).markerLists(), 0);
        pair.SetExportByLabel(path == Path::Robust);
        pair.FindSamples();
        pair.Lock();
        const std::filesystem::path base = folder / ("data_an" + std::to_string(state.range(2))) / "markora";
        std::filesystem::remove_all(base.parent_path());
        pair.SaveFile(base, 1);

        SlotAccuracy accuracy;
        for (int n = 1; n <= 2; ++n)
            Measure(accuracy, pair.Stream(n), walkgen::WalkScene(settings, n), markora::JointTrackPath(base, n));
        state.counters["right_frames"] = accuracy.frames ? double(accuracy.right) / accuracy.frames : 0;
        state.counters["mean_err_px"] = accuracy.slots ? accuracy.errorSum / accuracy.slots : -1;
        state.counters["aligned_files"] = double(accuracy.aligned) / accuracy.files;
        state.counters["five_markers"] = accuracy.frames ? double(accuracy.fiveMarkerFrames) / accuracy.frames : 0;
    }
}

void AllCases(benchmark::internal::Benchmark* bench)
{
    for (Walk walk : {Walk::Sample, Walk::Lab})
        for (walkgen::Encoding encoding : {walkgen::Encoding::Raw, walkgen::Encoding::Mjpeg420, walkgen::Encoding::H264})
            for (Path path : {Path::Seed, Path::Robust})
                bench->Args({static_cast<int>(walk), static_cast<int>(encoding), static_cast<int>(path)});
}

// walk 0 the shipped sample's scene and stride, 1 the lab-like scene with the full stride;
// encoding 0 raw, 2 MJPEG 4:2:0, 4 H.264 4:2:0; path 0 seed, 1 robust + track + by label.
BENCHMARK(BM_JointSlotAccuracy)
    ->Apply(AllCases)
    ->ArgNames({"walk", "encoding", "path"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
