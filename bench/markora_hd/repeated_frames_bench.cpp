// Whole-recording segmentation of a clip whose repeated frames are empty chunks (a 25 fps
// capture converted to 60 fps: 120 pictures in 287 frames) against the same 120 pictures
// without them, as whole processes in turn: the empty chunks must cost next to nothing.
#include "bench_ratio.h"
#include "hd_recordings.h"
#include "process_run.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gait::bench::HdRecording;
using gait::bench::Median;
using gait::bench::ProcessRun;
using gait::bench::RunProcess;

constexpr int kPictures = 120;
constexpr int kFrames = 287;

std::vector<std::string> Segment(const std::filesystem::path& file)
{
    return {std::string(GAIT_BIN_DIR) + "/markora", "--batch", "--open1", file.string(), "--segment"};
}

HdRecording Clip(int index)
{
    // As a phone writes it: H.264 with B-frames, one keyframe in the clip.
    const bool uhd = index == 1;
    return {.name = uhd ? "clip2160-h264" : "clip1080-h264", .codec = aviwriter::Codec::H264,
            .width = uhd ? 3840 : 1920, .height = uhd ? 2160 : 1080, .frames = kPictures};
}

void BM_SegmentWithEmptyChunks(benchmark::State& state)
{
    const HdRecording r = Clip(static_cast<int>(state.range(0)));
    state.SetLabel(r.name);
    const auto plain = gait::bench::RecordingFile(r);
    const auto spread = gait::bench::SpreadFile(plain, kPictures, kFrames, 60);
    RunProcess(Segment(spread)); // warm the page cache and the program
    RunProcess(Segment(plain));
    std::vector<double> ratio, withEmpty, without;
    bool spreadFirst = true;
    for (auto _ : state) {
        ProcessRun a, b;
        if (spreadFirst) {
            a = RunProcess(Segment(spread));
            b = RunProcess(Segment(plain));
        } else {
            b = RunProcess(Segment(plain));
            a = RunProcess(Segment(spread));
        }
        spreadFirst = !spreadFirst;
        if (a.exitStatus != 0 || b.exitStatus != 0) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(a.wallSeconds);
        ratio.push_back(a.wallSeconds / b.wallSeconds);
        withEmpty.push_back(a.wallSeconds);
        without.push_back(b.wallSeconds);
    }
    state.counters["ratio"] = Median(ratio);
    state.counters["with_empty_s"] = Median(withEmpty);
    state.counters["without_s"] = Median(without);
}
BENCHMARK(BM_SegmentWithEmptyChunks)->Arg(0)->Arg(1)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

// 167 more frames to convert and segment, none to decode.
GAIT_BENCH_FIGURE("segmentation 287 frames (167 empty chunks) / the 120 pictures alone, 1080p H.264",
                  "BM_SegmentWithEmptyChunks/0/iterations:4/manual_time", "ratio", 1.5);
GAIT_BENCH_FIGURE("segmentation 287 frames (167 empty chunks) / the 120 pictures alone, 2160p H.264",
                  "BM_SegmentWithEmptyChunks/1/iterations:4/manual_time", "ratio", 1.5);

} // namespace
