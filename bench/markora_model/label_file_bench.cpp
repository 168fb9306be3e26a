// A long recording's marker data: the label sequence text of 100 000 frames of five markers
// written and read, against bare integer formatting and parsing of the same numbers, and the
// memory a frame of markers takes.
#include "bench_ratio.h"
#include "markora/model/label_sequence_file.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 100000;

std::vector<markora::CMarkerList> Walk()
{
    std::vector<markora::CMarkerList> lists(kFrames + 1);
    for (std::size_t f = 0; f < lists.size(); ++f) {
        const int dx = static_cast<int>(f % 640);
        for (int m = 0; m < 5; ++m)
            lists[f].push_back({.x = dx + 7 * m, .y = 140 + 60 * m, .selected = false, .label = 2 + m, .peak = 0});
    }
    return lists;
}

const std::vector<markora::CMarkerList>& Lists()
{
    static const std::vector<markora::CMarkerList> lists = Walk();
    return lists;
}

const std::string& Text()
{
    static const std::string text = markora::WriteSequence({&Lists(), nullptr});
    return text;
}

void BM_WriteLabelFile100k(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text = markora::WriteSequence({&Lists(), nullptr});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteLabelFile100k)->Unit(benchmark::kMillisecond);

/// The numbers of the same text formatted one after the other, nothing else.
void BM_BareFormatting100k(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text;
        text.reserve(Text().size());
        char buffer[16];
        for (std::size_t f = 0; f < Lists().size(); ++f) {
            text.append(buffer, std::to_chars(buffer, buffer + 16, f).ptr);
            text += "\r\n";
            for (const markora::CMarker& m : Lists()[f])
                for (int v : {m.x, m.y, m.label}) {
                    text.append(buffer, std::to_chars(buffer, buffer + 16, v).ptr);
                    text += ' ';
                }
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BareFormatting100k)->Unit(benchmark::kMillisecond);

void BM_ReadLabelFile100k(benchmark::State& state)
{
    std::vector<markora::CMarkerList> lists(kFrames + 1);
    for (auto _ : state) {
        const common::Status outcome = markora::ReadSequence(Text(), "walk.sks", {&lists, nullptr});
        benchmark::DoNotOptimize(lists.data());
        if (lists[kFrames] != Lists()[kFrames])
            state.SkipWithError("the text did not read back");
    }
}
BENCHMARK(BM_ReadLabelFile100k)->Unit(benchmark::kMillisecond);

/// Every white-space separated token of the text through from_chars, nothing else.
void BM_BareParsing100k(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state) {
        long sum = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            while (p < end && (*p == ' ' || *p == '\r' || *p == '\n'))
                ++p;
            int v = 0;
            const auto r = std::from_chars(p, end, v);
            sum += v;
            p = r.ptr;
            while (p < end && *p != ' ' && *p != '\r' && *p != '\n')
                ++p;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareParsing100k)->Unit(benchmark::kMillisecond);

// No earlier figure to keep: these set the label file's first.
GAIT_BENCH_RATIO("label file, 100 000 frames: write vs bare formatting", "BM_WriteLabelFile100k", "BM_BareFormatting100k");
GAIT_BENCH_RATIO("label file, 100 000 frames: read vs bare parsing", "BM_ReadLabelFile100k", "BM_BareParsing100k");

/// Heap a frame of five markers takes in a stream's marker lists.
void BM_MarkerMemoryPerFrame(benchmark::State& state)
{
    double perFrame = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        std::vector<markora::CMarkerList> lists = Walk();
        const std::size_t after = mallinfo2().uordblks;
        perFrame = static_cast<double>(after - before) / static_cast<double>(lists.size());
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["bytes_per_frame"] = perFrame;
    state.counters["marker_bytes"] = sizeof(markora::CMarker);
}
BENCHMARK(BM_MarkerMemoryPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

GAIT_BENCH_FIGURE("marker data, bytes per frame of five markers", "BM_MarkerMemoryPerFrame/iterations:1", "bytes_per_frame", 256);

} // namespace
