// Reading a long joint-track file with each reader, against a bare tokenise-and-convert loop
// over the same bytes.
#include "bench_ratio.h"

#include "jointtrack/analyser_reader.h"
#include "jointtrack/skelvio_reader.h"
#include "jointtrack/writer.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A bare pair of pixel coordinates, handed to FormatJointTrack as it is.
struct Marker {
    int x, y;
};

// 100 000 frames of five markers.
const std::vector<std::vector<Marker>>& WalkFrames()
{
    static const std::vector<std::vector<Marker>> frames = [] {
        std::vector<std::vector<Marker>> all(100000);
        for (std::size_t f = 0; f < all.size(); ++f) {
            // The walk moves one pixel a frame and starts again after 640 frames, while the fourth
            // marker also bobs over seven rows. Frame 641 has dx = 1 and that marker at (4, 393),
            // since 641 % 7 = 4.
            const int dx = static_cast<int>(f % 640);
            all[f] = {{dx, 140}, {dx + 6, 262}, {dx + 10, 371}, {dx + 3, 389 + int(f % 7)}, {dx + 40, 392}};
        }
        return all;
    }();
    return frames;
}

// The same as Markora writes them.
const std::string& WalkText()
{
    // Built on first use and then shared, so the readers and the bare token loop go over identical
    // bytes.
    static const std::string text = jointtrack::FormatJointTrack(WalkFrames());
    return text;
}

void BM_Writer(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = jointtrack::FormatJointTrack(WalkFrames());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Writer)->Unit(benchmark::kMillisecond);

/// The coordinates the writer puts out (each frame's line twice), formatted bare.
void BM_BareFormatting(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text;
        // Reserving the writer's full output size keeps regrowth of the string out of the bare
        // figure.
        text.reserve(WalkText().size());
        char buffer[16];
        for (const auto& frame : WalkFrames())
            for (int copy = 0; copy < 2; ++copy) {
                for (const Marker& m : frame)
                    for (int v : {m.x, m.y}) {
                        // An int needs at most 11 characters, so 16 are enough and the result's
                        // error code is not looked at. The returned ptr marks the end of the
                        // digits.
                        text.append(buffer, std::to_chars(buffer, buffer + 16, v).ptr);
                        // Every coordinate is followed by a zero column, so a marker at (5, 140)
                        // comes out as "5 0 140 0 ".
                        text += " 0 ";
                    }
                text += "\r\n";
            }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BareFormatting)->Unit(benchmark::kMillisecond);

// T is the type each number is converted to, so that each reader can be set against a loop of
// matching precision.
template <class T>
void BM_FromCharsTokenLoop(benchmark::State& state)
{
    // Fetched before the timed loop, so building the text is not counted.
    const std::string& text = WalkText();
    for (auto _ : state) {
        const char* p = text.data();
        const char* end = p + text.size();
        T sum = 0;
        while (p != end) {
            while (p != end && (*p == ' ' || *p == '\r' || *p == '\n'))
                ++p;
            // The text ends in a line break, so the skipping above can reach the end with no
            // number left to convert.
            if (p == end)
                break;
            T value;
            // Relies on the text holding nothing but numbers and the three separators skipped
            // above. On any other character from_chars returns p unmoved, and the loop would not
            // advance.
            const auto r = std::from_chars(p, end, value);
            sum += value;
            p = r.ptr;
        }
        // Using the sum keeps the compiler from dropping the conversions as unused work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FromCharsTokenLoop<double>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsTokenLoop<float>)->Unit(benchmark::kMillisecond);

void BM_AnalyserReader(benchmark::State& state)
{
    const std::string& text = WalkText();
    for (auto _ : state) {
        auto outcome = jointtrack::ParseAnalyserJointTrack(text, "walk.skd");
        // The status is tested first, so value is dereferenced only after a successful parse. The
        // count expected is that of frames, 100 000, although the writer puts out each frame's
        // line twice.
        if (!outcome.status.ok() || outcome.value->FramesRead() != 100000)
            state.SkipWithError("walk not read");
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AnalyserReader)->Unit(benchmark::kMillisecond);

void BM_SkelvioReader(benchmark::State& state)
{
    const std::string& text = WalkText();
    for (auto _ : state) {
        auto outcome = jointtrack::ParseSkelvioJointTrack(text, "walk.skd");
        // The same check as for the other reader: a parse that stops early must not pass for a
        // fast one.
        if (!outcome.status.ok() || outcome.value->FramesRead() != 100000)
            state.SkipWithError("walk not read");
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SkelvioReader)->Unit(benchmark::kMillisecond);

// The whole path from disk, for scale.
void BM_AnalyserReaderFromFile(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "gait-bench-walk.skd";
    // Written once before the timed loop, so the figure covers opening, reading and parsing but
    // not the writing.
    if (!common::WriteFileAtomically(path, WalkText()).ok()) {
        state.SkipWithError("cannot write the walk file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(jointtrack::ReadAnalyserJointTrack(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_AnalyserReaderFromFile)->Unit(benchmark::kMillisecond);

// The names must match the registered benchmarks, template argument included. This reader is
// paired with the double loop, the Skelvio one with the float loop.
GAIT_BENCH_RATIO("Analyser reader vs bare from_chars<double> loop", "BM_AnalyserReader", "BM_FromCharsTokenLoop<double>", 0.5);
GAIT_BENCH_RATIO("Skelvio reader vs bare from_chars<float> loop", "BM_SkelvioReader", "BM_FromCharsTokenLoop<float>", 0.5);
GAIT_BENCH_RATIO("joint-track writer vs bare formatting, 100 000 frames", "BM_Writer", "BM_BareFormatting", 0.5);

} // namespace
