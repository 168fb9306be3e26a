// The frame window at 1080p: one playback tick (Next and the four panels painted) on the 40 ms
// timer, and GoTo against a plain FFmpeg seek-and-decode of the same frame, in turn.
#include "bench_ratio.h"
#include "hd_recordings.h"
#include "process_run.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/video_stream.h"
#include "markora/ui/panel_painter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using gait::bench::Median;

// The tick length only sets when PlaybackTicks wakes up; the times it reports cover the work
// inside a tick and never the wait.
constexpr auto kTick = std::chrono::milliseconds(40);
const QSize kPanel(226, 159); // a panel of the main window

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the samples by value, so sorting leaves the caller's order alone. The index rounds down:
// 150 samples give v[135], 100 give v[90]. There must be at least one sample, as an empty vector
// has no element to return.
double P90(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() * 9 / 10];
}

// Attach takes over the source, so the returned stream is all the caller has to keep. The closing
// GoTo(0) loads the first window here, before a benchmark starts its loop.
std::unique_ptr<markora::CVideoStream> StreamOf(const gait::bench::HdRecording& recording)
{
    auto stream = std::make_unique<markora::CVideoStream>(4);
    stream->Attach(std::make_unique<markora::CAviFrameSource>(gait::bench::RecordingFile(recording).string()));
    stream->GoTo(0);
    return stream;
}

std::unique_ptr<markora::CVideoStream> FullHdStream()
{
    return StreamOf(gait::bench::FullHdH264());
}

/// Playback: every 40 ms (or at once when the last tick ran over) Next, then the four panels.
void PlaybackTicks(benchmark::State& state, const gait::bench::HdRecording& recording)
{
    auto stream = StreamOf(recording);
    // The four copies share one pixel buffer until they are painted, so the first tick also pays
    // for separating them.
    std::vector<QImage> panels(4, QImage(kPanel, QImage::Format_RGB32));
    std::vector<double> next, redraw, tick;
    auto due = Clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(due);
        // Keeps to the 40 ms grid after a small overrun but does not chase lost ticks. With ticks
        // due at 0 and 40, a first tick of 55 ms starts the second at 55 and the third at 80. Had
        // it taken 95 ms, the schedule would restart from 95 instead of running several ticks in a
        // burst.
        due = std::max(due + kTick, Clock::now());
        // Rewinding comes before t0, so the jump back to the start is in none of the three
        // figures.
        if (stream->IsAtEnd())
            stream->GoTo(0);
        const auto t0 = Clock::now();
        stream->Next();
        const auto t1 = Clock::now();
        for (int i = 0; i < 4; ++i) {
            // The painter lives for one pass of the loop, so its destructor ends the painting of
            // each panel before t2 is taken.
            QPainter painter(&panels[static_cast<std::size_t>(i)]);
            markora::PaintPanel(stream->panel(i), painter, kPanel, false, 5);
        }
        const auto t2 = Clock::now();
        next.push_back(Ms(t1 - t0));
        redraw.push_back(Ms(t2 - t1));
        tick.push_back(Ms(t2 - t0));
        // The library expects seconds here, while the counters are in milliseconds. With
        // UseManualTime this value replaces the measured loop time, which would include the sleep.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["next_median_ms"] = Median(next);
    state.counters["next_p90_ms"] = P90(next);
    state.counters["redraw_median_ms"] = Median(redraw);
    state.counters["redraw_p90_ms"] = P90(redraw);
    state.counters["tick_median_ms"] = Median(tick);
    state.counters["tick_p90_ms"] = P90(tick);
}

void BM_PlaybackTickFullHd(benchmark::State& state)
{
    PlaybackTicks(state, gait::bench::FullHdH264());
}
// The iteration count becomes part of the reported name, so changing 150 means changing kTickBench
// as well.
BENCHMARK(BM_PlaybackTickFullHd)->Iterations(150)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The same on phone video at 2160p: H.264 (Arg 0) and HEVC (Arg 1), 30 fps MP4.
void BM_PlaybackTickPhoneUhd(benchmark::State& state)
{
    // Any argument other than 0 selects HEVC; the registration below passes just 0 and 1.
    const auto codec = state.range(0) == 0 ? aviwriter::Codec::H264 : aviwriter::Codec::Hevc;
    PlaybackTicks(state, gait::bench::PhoneUhd(codec, 30, aviwriter::FileFormat::Mp4));
}
BENCHMARK(BM_PlaybackTickPhoneUhd)->Arg(0)->Arg(1)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The number after the benchmark's name is its Arg: /0/ picks the H.264 run and /1/ the HEVC run.
GAIT_BENCH_FIGURE("2160p H.264 MP4 Next, median ms", "BM_PlaybackTickPhoneUhd/0/iterations:100/manual_time", "next_median_ms", 40);
GAIT_BENCH_FIGURE("2160p H.264 MP4 four-panel redraw, median ms", "BM_PlaybackTickPhoneUhd/0/iterations:100/manual_time", "redraw_median_ms", 40);
GAIT_BENCH_FIGURE("2160p HEVC MP4 Next, median ms", "BM_PlaybackTickPhoneUhd/1/iterations:100/manual_time", "next_median_ms", 40);
GAIT_BENCH_FIGURE("2160p HEVC MP4 four-panel redraw, median ms", "BM_PlaybackTickPhoneUhd/1/iterations:100/manual_time", "redraw_median_ms", 40);

constexpr const char* kTickBench = "BM_PlaybackTickFullHd/iterations:150/manual_time";
GAIT_BENCH_FIGURE("1080p Next, median ms", kTickBench, "next_median_ms", 40);
GAIT_BENCH_FIGURE("1080p Next, p90 ms", kTickBench, "next_p90_ms", 40);
GAIT_BENCH_FIGURE("1080p four-panel redraw, median ms", kTickBench, "redraw_median_ms", 40);
GAIT_BENCH_FIGURE("1080p four-panel redraw, p90 ms", kTickBench, "redraw_p90_ms", 40);
GAIT_BENCH_FIGURE("1080p tick (Next + redraw), median ms", kTickBench, "tick_median_ms", 40);
GAIT_BENCH_FIGURE("1080p tick (Next + redraw), p90 ms", kTickBench, "tick_p90_ms", 40);

/// The way a plain FFmpeg program shows frame f: seek to the keyframe before it, decode on to
/// it, convert it to 32-bit BGR.
class PlainSeeker {
public:
    explicit PlainSeeker(const std::string& path)
    {
        if (avformat_open_input(&m_format, path.c_str(), nullptr, nullptr) < 0)
            throw std::runtime_error("cannot open " + path);
        avformat_find_stream_info(m_format, nullptr);
        m_index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodecParameters* par = m_format->streams[m_index]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
        m_codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(m_codec, par);
        avcodec_open2(m_codec, decoder, nullptr);
        // Four bytes a pixel plus 256 spare: 1920×1080 gives 8 294 400 + 256. The cast comes first
        // so that the product is computed as size_t and not as int.
        m_bgra.resize(static_cast<std::size_t>(par->width) * par->height * 4 + 256);
    }
    // The scaler is still null if no frame was ever converted, which sws_freeContext accepts.
    ~PlainSeeker()
    {
        sws_freeContext(m_scaler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_format);
    }

    // The frame number is used directly as a timestamp, both for the seek and for the comparison,
    // so the stream must count one time unit per frame from 0. Returns false when the file ends
    // before a frame at or after f has come out.
    bool Show(int f)
    {
        av_seek_frame(m_format, m_index, f, AVSEEK_FLAG_BACKWARD);
        // The decoder still holds frames from the previous position. Without the flush, a jump
        // from 900 back to 100 could receive a leftover 901, which passes the >= test at once.
        avcodec_flush_buffers(m_codec);
        for (;;) {
            // Receiving comes before reading because a packet may yield no frame or several. With
            // a keyframe at 250 and f = 300, frames 250 to 299 are decoded and dropped, and just
            // 300 is converted.
            while (avcodec_receive_frame(m_codec, m_frame) == 0) {
                if (m_frame->best_effort_timestamp >= f) {
                    Convert();
                    return true;
                }
            }
            if (av_read_frame(m_format, m_packet) < 0)
                return false;
            if (m_packet->stream_index == m_index)
                avcodec_send_packet(m_codec, m_packet);
            av_packet_unref(m_packet);
        }
    }

private:
    void Convert()
    {
        // Returns the same scaler while size and format stay the same, otherwise frees it and
        // makes a new one, so the result must be stored back.
        m_scaler = sws_getCachedContext(m_scaler, m_frame->width, m_frame->height, static_cast<AVPixelFormat>(m_frame->format),
                                        m_frame->width, m_frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::uint8_t* dst[4] = {m_bgra.data(), nullptr, nullptr, nullptr};
        const int stride[4] = {m_frame->width * 4, 0, 0, 0};
        sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, dst, stride);
    }

    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwsContext* m_scaler = nullptr;
    AVPacket* m_packet = av_packet_alloc();
    AVFrame* m_frame = av_frame_alloc();
    int m_index = 0;
    std::vector<std::uint8_t> m_bgra;
};

/// GoTo a random position and the plain seek-and-decode of the same frame, in turn.
void BM_GoToVsPlainSeekFullHd(benchmark::State& state)
{
    auto stream = FullHdStream();
    PlainSeeker plain(gait::bench::RecordingFile(gait::bench::FullHdH264()).string());
    // A fixed seed gives the same jumps in each run, so figures can be compared between runs.
    std::mt19937 random(11);
    // The last start at which four panels still fit: with 250 frames, 246 shows 246 to 249.
    std::uniform_int_distribution<int> position(0, stream->length() - 4);
    std::vector<double> ours, theirs, ratio;
    for (auto _ : state) {
        const int p = position(random);
        const auto t0 = Clock::now();
        stream->GoTo(p);
        const auto t1 = Clock::now();
        if (!plain.Show(p)) {
            state.SkipWithError("plain seek failed");
            return;
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ours.push_back(Ms(t1 - t0));
        theirs.push_back(Ms(t2 - t1));
        // The ratio is taken per jump, so both sides of it did the same position. Its median can
        // differ from the ratio of the medians: pairs 10/20, 30/15 and 12/10 give 1.2, while the
        // medians 12 and 15 would give 0.8.
        ratio.push_back(ours.back() / theirs.back());
    }
    state.counters["goto_median_ms"] = Median(ours);
    state.counters["plain_median_ms"] = Median(theirs);
    state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_GoToVsPlainSeekFullHd)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

GAIT_BENCH_FIGURE("1080p GOP-250 H.264 GoTo / plain FFmpeg seek-and-decode", "BM_GoToVsPlainSeekFullHd/iterations:30/manual_time", "ratio", 1.1);

} // namespace
