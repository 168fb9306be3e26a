/*
 * Times marker segmentation of a 1500-frame recording in three ways: SegmentAll on a whole stream,
 * a loop that decodes and segments one frame after another, and decoding with no segmentation. The
 * benchmarks share one synthetic AVI, painted and written when the first of them asks for it and
 * reused by the others. Opening the file happens before the timed loop, except in the plain
 * decode, which gets the path on every pass. The ratios at the end compare the first way with the
 * other two by wall time.
 */
#include "bench_ratio.h"
#include "common/worker_threads.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "plain_decode.h"
#include "tests/support/temp_dir.h"
#include "tools/aviwriter/avi_writer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 1500;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A 640×480 MJPEG walk of 1500 frames (camera-like 4:2:0 at quality 3): five red markers
// moving over a grey-green floor. Written once per run.
const std::filesystem::path& WalkFile()
{
    // Static because the recording lies inside it and must stay there until the last benchmark has
    // read it. It comes before the path, whose initialiser uses it.
    static gait::test::TempDir dir;
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = dir / "walk.avi";
        aviwriter::AviWriter writer(file, {.codec = aviwriter::Codec::Mjpeg, .width = kWidth, .height = kHeight});
        // One buffer of 640 × 480 × 3 = 921600 bytes serves all frames. The floor is repainted in
        // full before the markers, so the discs of the previous frame leave no trail.
        std::vector<std::uint8_t> bgr(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (int f = 0; f < kFrames; ++f) {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                    // Adding the frame number shifts the blue pattern by one pixel per frame, so
                    // the background changes too. Blue stays within 80 to 119 and green within 120
                    // to 149, both above the fixed red of 70.
                    p[0] = static_cast<std::uint8_t>(80 + (x + f) % 40);
                    p[1] = static_cast<std::uint8_t>(120 + y % 30);
                    p[2] = 70;
                }
            for (int m = 0; m < 5; ++m) {
                // Marker m moves m + 2 pixels a frame and wraps after 560. Marker 0 is at 40 in
                // frame 0, at 598 in frame 279 and back at 40 in frame 280. Centres stay within 40
                // to 599 across and 60 to 400 down, so a radius of 7 never leaves the picture and
                // no bounds test is needed.
                const int cx = 40 + (f * (m + 2)) % 560;
                const int cy = 60 + 85 * m;
                for (int dy = -7; dy <= 7; ++dy)
                    for (int dx = -7; dx <= 7; ++dx)
                        if (dx * dx + dy * dy <= 49) {
                            std::uint8_t* p = &bgr[(static_cast<std::size_t>(cy + dy) * kWidth + cx + dx) * 3];
                            p[0] = 30;
                            p[1] = 30;
                            p[2] = static_cast<std::uint8_t>(250 - 2 * (dx * dx + dy * dy));
                        }
            }
            writer.WriteFrame(bgr);
        }
        // Finished before the path is handed out, so readers open a completed file.
        writer.Finish();
        return file;
    }();
    return path;
}

void BM_SegmentAllMjpeg1500(benchmark::State& state)
{
    markora::CVideoStream stream;
    stream.Attach(std::make_unique<markora::CAviFrameSource>(WalkFile().string()));
    for (auto _ : state) {
        SegmentAll(stream);
        benchmark::DoNotOptimize(stream.markerLists().data());
    }
    state.counters["threads"] = common::UsableCores();
}
// Wall time is what counts here, since the CPU time of the calling thread would leave out work
// done on other threads.
BENCHMARK(BM_SegmentAllMjpeg1500)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work one frame after the other on one decoder: what the parallel run must equal.
void BM_FrameByFrameMjpeg1500(benchmark::State& state)
{
    markora::CAviFrameSource source(WalkFile().string());
    markora::CFrameImage image;
    // One list more than there are frames, because the loop below runs up to and including index
    // 1500.
    std::vector<markora::CMarkerList> lists(kFrames + 1);
    for (auto _ : state)
        for (int f = 0; f <= kFrames; ++f) {
            source.DecodeFrame(f, image);
            image.Segment(lists[static_cast<std::size_t>(f)]);
        }
}
BENCHMARK(BM_FrameByFrameMjpeg1500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainDecodeMjpeg1500(benchmark::State& state)
{
    const std::string path = WalkFile().string();
    for (auto _ : state)
        if (markora::bench::PlainDecode(path) != kFrames)
            state.SkipWithError("the walk did not decode");
}
BENCHMARK(BM_PlainDecodeMjpeg1500)->Unit(benchmark::kMillisecond)->UseRealTime();

// UseRealTime adds "/real_time" to a benchmark's reported name, so the names given here carry it
// too.
GAIT_BENCH_RATIO("SegmentAll vs frame by frame on one thread, 1500-frame MJPEG", "BM_SegmentAllMjpeg1500/real_time",
                 "BM_FrameByFrameMjpeg1500/real_time");
// Faster than decoding alone wherever four cores share the work; close to it on two.
GAIT_BENCH_RATIO("SegmentAll vs plain one-thread decode, 1500-frame MJPEG", "BM_SegmentAllMjpeg1500/real_time",
                 "BM_PlainDecodeMjpeg1500/real_time", common::UsableCores() >= 4 ? 1.0 : 0.85);

} // namespace
