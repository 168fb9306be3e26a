// Skelvio's start-up (the 19 shipped meshes) and the joint-track conversion, each against a
// bare pass over the same bytes.
#include "bench_ratio.h"

#include "skelvio/model/animation.h"
#include "skelvio/model/skeleton.h"

#include "jointtrack/skelvio_reader.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kDataRoot = SKELVIO_DATA_ROOT;

// Binary mode keeps the bytes as they are, carriage returns included. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Reads each file and converts every token that is a number.
void BM_FromCharsOverMeshFiles(benchmark::State& state)
{
    for (auto _ : state) {
        float sum = 0;
        for (const skelvio::BoneLayout& layout : skelvio::kBoneLayout) {
            const std::string text = ReadAll(kDataRoot / layout.file);
            const char* p = text.data();
            const char* end = p + text.size();
            while (p != end) {
                // from_chars does not skip leading white space, so separators are passed over
                // here. The slash counts as one, which makes "3/7" two numbers.
                while (p != end && (*p == ' ' || *p == '\r' || *p == '\n' || *p == '/'))
                    ++p;
                // Reset for each token, because from_chars leaves the value untouched when a
                // number is out of range; such a token then adds 0.
                float value = 0;
                const auto r = std::from_chars(p, end, value);
                // An unmoved pointer means that no number starts here, so the rest of the word is
                // skipped. The character at p is no separator at this point, so the inner loop
                // advances at least once and the outer loop cannot hang. For "v 1.5/2" the v is
                // skipped and 3.5 is added. At the end of the text the inner loop does nothing and
                // the outer one stops.
                if (r.ptr == p) {
                    while (p != end && *p != ' ' && *p != '\n')
                        ++p;
                } else {
                    sum += value;
                    p = r.ptr;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FromCharsOverMeshFiles)->Unit(benchmark::kMillisecond);

void BM_BuildSkeleton(benchmark::State& state)
{
    for (auto _ : state) {
        // Declared inside the loop, so every pass starts without a skeleton and the time includes
        // destroying the one just built.
        std::unique_ptr<skelvio::CBone> root;
        if (!skelvio::BuildSkeleton(kDataRoot, root).ok())
            state.SkipWithError("shipped meshes not found");
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_BuildSkeleton)->Unit(benchmark::kMillisecond);

/// A walk of `frames` frames of two distinct legs with depth, written once per length.
const std::filesystem::path& WalkFile(int frames)
{
    // References to map elements stay valid when others are added, so a path returned for 20000
    // frames survives the later entry for 100000.
    static std::map<int, std::filesystem::path> files;
    if (const auto found = files.find(frames); found != files.end())
        return found->second;
    const auto file = std::filesystem::temp_directory_path() / ("bench_skelvio_walk_" + std::to_string(frames) + ".skd");
    std::ostringstream out;
    // Four header lines, the second being the frame count and the last one empty.
    out << "25\r\n" << frames << "\r\n1\r\n\r\n";
    for (int f = 0; f < frames; ++f) {
        const double phase = f * 0.2;
        for (int leg = 0; leg < 2; ++leg) {
            // The second leg runs half a cycle behind the first, so the two swing in opposite
            // directions by up to 60. At 0.2 a frame a full cycle takes about 31 frames.
            const double swing = std::sin(phase + leg * 3.14159) * 60;
            // Five points of x, y and z for this leg, so a frame is one line of 30 numbers. The z
            // value is 0 for the first leg and 40 for the second, which gives the walk its depth.
            // The second point moves between 240 and 360 across, the third by 0.3 of that swing,
            // and the others stand still.
            out << 300 << ' ' << 100 << ' ' << leg * 40 << ' ' << 300 + swing << ' ' << 220 << ' ' << leg * 40 << ' '
                << 290 + swing * 0.3 << ' ' << 340 << ' ' << leg * 40 << ' ' << 280 << ' ' << 360 << ' ' << leg * 40
                << ' ' << 330 << ' ' << 365 << ' ' << leg * 40 << ' ';
        }
        out << "\r\n";
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned.
    std::ofstream(file, std::ios::binary) << out.str();
    return files.emplace(frames, file).first->second;
}

void BM_SkelvioReaderOnly(benchmark::State& state)
{
    // Fetched before the loop, so writing the walk is not part of the time.
    const auto& file = WalkFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto outcome = jointtrack::ReadSkelvioJointTrack(file);
        if (!outcome.status.ok())
            state.SkipWithError("walk not read");
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_SkelvioReaderOnly)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadJointTracks(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const auto& file = WalkFile(frames);
    for (auto _ : state) {
        skelvio::CAnimation animation;
        // The conversion must give one keyframe per frame; a shorter result counts as an error,
        // since it would look faster than it is.
        if (!animation.LoadJointTracks(file).ok() || animation.keyframes.size() != static_cast<std::size_t>(frames))
            state.SkipWithError("walk not converted");
        benchmark::DoNotOptimize(animation.keyframes);
    }
}
BENCHMARK(BM_LoadJointTracks)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

// The last argument is the smallest accepted speed relative to the second benchmark: at 0.5 the
// skeleton may take up to twice as long as the bare pass.
GAIT_BENCH_RATIO("Skeleton from the shipped meshes vs bare from_chars<float> over them", "BM_BuildSkeleton",
                 "BM_FromCharsOverMeshFiles", 0.5);
// The conversion reads the file and measures 17 angles a frame (about as costly as the reading
// itself); four times the reading would mean something went wrong.
GAIT_BENCH_RATIO("Joint-track conversion vs reading the file alone", "BM_LoadJointTracks/20000",
                 "BM_SkelvioReaderOnly/20000", 0.25);
// The same limit at five times the length, where a cost growing faster than the number of frames
// would show.
GAIT_BENCH_RATIO("Joint-track conversion vs reading the file alone, 100 000 frames", "BM_LoadJointTracks/100000",
                 "BM_SkelvioReaderOnly/100000", 0.25);
