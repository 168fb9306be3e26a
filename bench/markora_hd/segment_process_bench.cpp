// Whole-recording segmentation at camera sizes, as whole processes: `markora --batch --segment`
// against FFmpeg's own decode of the same file on all cores (`ffmpeg -threads 0 -f null`), run
// in turn so both see the same machine; peak memory of a long recording; pinned to two cores
// against one.
#include "bench_ratio.h"
#include "hd_recordings.h"
#include "process_run.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using gait::bench::HdRecording;
using gait::bench::Median;
using gait::bench::ProcessRun;
using gait::bench::RunProcess;

std::vector<std::string> Segment(const std::filesystem::path& file)
{
    return {std::string(GAIT_BIN_DIR) + "/markora", "--batch", "--open1", file.string(), "--segment"};
}

std::vector<std::string> AllCoreDecode(const std::filesystem::path& file)
{
    return {"ffmpeg", "-nostdin", "-v", "error", "-threads", "0", "-i", file.string(), "-f", "null", "-"};
}

using aviwriter::Codec;
using aviwriter::FileFormat;

const HdRecording& Recording(int index)
{
    // Phone video: each codec, rate and container once.
    static const HdRecording recordings[] = {
        gait::bench::FullHdH264(),
        gait::bench::HdMjpeg(),
        gait::bench::PhoneUhd(Codec::H264, 30, FileFormat::Mp4),
        gait::bench::PhoneUhd(Codec::H264, 60, FileFormat::Mov),
        gait::bench::PhoneUhd(Codec::Hevc, 30, FileFormat::Mov),
        gait::bench::PhoneUhd(Codec::Hevc, 60, FileFormat::Mp4),
    };
    return recordings[index];
}

/// Markora's segmentation and FFmpeg's decode in turn, A B B A …; time is Markora's.
void BM_SegmentVsAllCoreDecode(benchmark::State& state)
{
    if (!gait::bench::OnPath("ffmpeg")) {
        state.SkipWithError("ffmpeg (the command) is not installed");
        return;
    }
    const HdRecording& r = Recording(static_cast<int>(state.range(0)));
    state.SetLabel(r.name);
    const auto file = gait::bench::RecordingFile(r);
    RunProcess(Segment(file)); // warm the page cache and the program
    RunProcess(AllCoreDecode(file));
    std::vector<double> wall, cpu, ours, theirs, peak;
    bool oursFirst = true;
    for (auto _ : state) {
        ProcessRun a, b;
        if (oursFirst) {
            a = RunProcess(Segment(file));
            b = RunProcess(AllCoreDecode(file));
        } else {
            b = RunProcess(AllCoreDecode(file));
            a = RunProcess(Segment(file));
        }
        oursFirst = !oursFirst;
        if (a.exitStatus != 0 || b.exitStatus != 0) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(a.wallSeconds);
        wall.push_back(a.wallSeconds / b.wallSeconds);
        cpu.push_back(a.cpuSeconds / b.cpuSeconds);
        ours.push_back(a.wallSeconds);
        theirs.push_back(b.wallSeconds);
        peak.push_back(a.peakMiB);
    }
    state.counters["ratio"] = Median(wall);
    state.counters["cpu_ratio"] = Median(cpu);
    state.counters["markora_s"] = Median(ours);
    state.counters["ffmpeg_s"] = Median(theirs);
    state.counters["peak_MiB"] = Median(peak);
    state.counters["floor_MiB"] = gait::bench::OwnResidentMiB();
}
BENCHMARK(BM_SegmentVsAllCoreDecode)->DenseRange(0, 5)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

GAIT_BENCH_FIGURE("segmentation / all-core FFmpeg decode, 1080p H.264 (wall)", "BM_SegmentVsAllCoreDecode/0/iterations:4/manual_time", "ratio", 1.2);
GAIT_BENCH_FIGURE("segmentation / all-core FFmpeg decode, 720p MJPEG (wall)", "BM_SegmentVsAllCoreDecode/1/iterations:4/manual_time", "ratio", 1.2);
GAIT_BENCH_FIGURE("segmentation / all-core FFmpeg decode, 2160p H.264 30 fps MP4 (wall)", "BM_SegmentVsAllCoreDecode/2/iterations:4/manual_time", "ratio", 1.0);
GAIT_BENCH_FIGURE("segmentation / all-core FFmpeg decode, 2160p H.264 60 fps MOV (wall)", "BM_SegmentVsAllCoreDecode/3/iterations:4/manual_time", "ratio", 1.0);
GAIT_BENCH_FIGURE("segmentation / all-core FFmpeg decode, 2160p HEVC 30 fps MOV (wall)", "BM_SegmentVsAllCoreDecode/4/iterations:4/manual_time", "ratio", 1.0);
GAIT_BENCH_FIGURE("segmentation / all-core FFmpeg decode, 2160p HEVC 60 fps MP4 (wall)", "BM_SegmentVsAllCoreDecode/5/iterations:4/manual_time", "ratio", 1.0);

/// Two cores of this process's set, as taskset lists them.
std::vector<std::string> PinnedCores(int count)
{
    cpu_set_t set;
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cores;
    for (int c = CPU_SETSIZE - 1; c >= 0 && static_cast<int>(cores.size()) < count; --c)
        if (CPU_ISSET(c, &set))
            cores.push_back(c);
    std::string list;
    for (int c : cores)
        list += (list.empty() ? "" : ",") + std::to_string(c);
    return {"taskset", "-c", list};
}

std::vector<std::string> Pinned(int cores, const std::vector<std::string>& command)
{
    std::vector<std::string> all = PinnedCores(cores);
    all.insert(all.end(), command.begin(), command.end());
    return all;
}

/// Peak memory of segmenting a recording and a longer one of the same kind, on four pinned
/// cores (so four workers both times), and of the long one on every core.
void MeasurePeakMemory(benchmark::State& state, const std::filesystem::path& shortFile,
                       const std::filesystem::path& longFile)
{
    for (auto _ : state) {
        const ProcessRun s = RunProcess(Pinned(4, Segment(shortFile)));
        const ProcessRun l = RunProcess(Pinned(4, Segment(longFile)));
        const ProcessRun all = RunProcess(Segment(longFile));
        if (s.exitStatus != 0 || l.exitStatus != 0 || all.exitStatus != 0) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(all.wallSeconds);
        state.counters["peak_MiB_4_cores_short"] = s.peakMiB;
        state.counters["peak_MiB_4_cores_long"] = l.peakMiB;
        state.counters["growth"] = l.peakMiB / s.peakMiB;
        state.counters["peak_MiB_long"] = all.peakMiB;
        state.counters["floor_MiB"] = gait::bench::OwnResidentMiB();
    }
}

/// 720p H.264 of 1 500 frames against the same twenty times over.
void BM_SegmentPeakMemory(benchmark::State& state)
{
    const auto shortFile = gait::bench::RecordingFile(gait::bench::HdH264());
    MeasurePeakMemory(state, shortFile, gait::bench::RepeatedFile(shortFile, 20));
}
BENCHMARK(BM_SegmentPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

GAIT_BENCH_FIGURE("peak memory, 720p H.264 segmentation, 30 000 frames (MiB)", "BM_SegmentPeakMemory/iterations:1/manual_time", "peak_MiB_long", 400);
GAIT_BENCH_FIGURE("peak memory 30 000 / 1 500 frames, four workers", "BM_SegmentPeakMemory/iterations:1/manual_time", "growth", 1.1);

/// Phone video at 2160p: 5 s against 20 s of H.264 in MP4.
void BM_SegmentPeakMemoryUhd(benchmark::State& state)
{
    MeasurePeakMemory(state, gait::bench::RecordingFile(gait::bench::PhoneUhd(Codec::H264, 30, FileFormat::Mp4)),
                      gait::bench::RecordingFile(gait::bench::PhoneUhd(Codec::H264, 30, FileFormat::Mp4, 20)));
}
BENCHMARK(BM_SegmentPeakMemoryUhd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

GAIT_BENCH_FIGURE("peak memory, 2160p H.264 MP4 segmentation, 20 s (MiB)", "BM_SegmentPeakMemoryUhd/iterations:1/manual_time", "peak_MiB_long", 1536);
GAIT_BENCH_FIGURE("peak memory 20 s / 5 s at 2160p, four workers", "BM_SegmentPeakMemoryUhd/iterations:1/manual_time", "growth", 1.1);

/// Segmentation pinned to two cores against one core, in turn: two must never be slower.
void BM_TwoCoresVsOne(benchmark::State& state)
{
    const HdRecording r = state.range(0) == 0 ? gait::bench::HdH264() : gait::bench::HdMjpeg();
    state.SetLabel(r.name);
    const auto file = gait::bench::RecordingFile(r);
    const std::vector<std::string> two = Pinned(2, Segment(file)), one = Pinned(1, Segment(file));
    if (two[2].find(',') == std::string::npos) {
        state.SkipWithError("fewer than two cores");
        return;
    }
    std::vector<double> speedup;
    for (auto _ : state) {
        const ProcessRun a = RunProcess(two);
        const ProcessRun b = RunProcess(one);
        state.SetIterationTime(a.wallSeconds);
        speedup.push_back(b.wallSeconds / a.wallSeconds);
    }
    state.counters["speedup"] = Median(speedup);
}
BENCHMARK(BM_TwoCoresVsOne)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

GAIT_BENCH_FIGURE("segmentation on 2 pinned cores / on 1 (speed-up), 720p H.264", "BM_TwoCoresVsOne/0/iterations:3/manual_time", "speedup", 1.0, false);
GAIT_BENCH_FIGURE("segmentation on 2 pinned cores / on 1 (speed-up), 720p MJPEG", "BM_TwoCoresVsOne/1/iterations:3/manual_time", "speedup", 1.0, false);

} // namespace
