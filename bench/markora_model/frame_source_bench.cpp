// Frame access speed: a whole-stream pass through CAviFrameSource against a plain FFmpeg
// decode-and-convert loop over the same file, and the latency of the stream window's steps
// and jumps per codec. The input files are written into a temporary folder first.
#include "bench_ratio.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/frame_image.h"
#include "markora/model/video_stream.h"
#include "tools/aviwriter/avi_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using aviwriter::Codec;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Both the number of frames written to the long file and the number the plain pass must decode
// from it.
constexpr int kLongFrames = 1500;

/// A person-like scene: a shaded background and five red markers moving across it.
std::vector<std::uint8_t> WalkPicture(int f)
{
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            // Bytes are in blue, green, red order. The largest values are 60 + 79 = 139, 70 + 63 =
            // 133 and 50 + 39 = 89, so none overflows a byte. The red ramp shifts by a pixel with
            // each frame, so the background changes too.
            p[0] = static_cast<std::uint8_t>(60 + y / 6);
            p[1] = static_cast<std::uint8_t>(70 + x / 10);
            p[2] = static_cast<std::uint8_t>(50 + ((x + f) % 40));
        }
    for (int m = 0; m < 5; ++m) {
        // Markers move two pixels a frame and wrap at the right edge: marker 0 reaches 640 at
        // frame 300 and starts again at 0. The clamped loop bounds below cut off the part of a
        // disc that lies outside the picture.
        const int cx = (40 + f * 2 + m * 9) % kWidth;
        const int cy = 120 + m * 60 + static_cast<int>(10 * std::sin(f * 0.2 + m));
        for (int y = std::max(0, cy - 6); y < std::min(kHeight, cy + 7); ++y)
            for (int x = std::max(0, cx - 6); x < std::min(kWidth, cx + 7); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 36) {
                    std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
                    p[0] = 30, p[1] = 30, p[2] = 220;
                }
    }
    return bgr;
}

/// The benchmark's input files, written once into a folder removed at exit.
class Inputs {
public:
    static Inputs& Get()
    {
        // Built on the first call and destroyed at normal program exit, which is when the folder
        // goes away.
        static Inputs inputs;
        return inputs;
    }
    ~Inputs()
    {
        // The error_code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The name alone is the key: a later call with the same name gets the first file, whatever
    // options or frame count it passes. That is why "mjpeg" with 400 frames and "long-mjpeg" with
    // 1500 need different names. The returned reference stays valid while other files are added,
    // as a std::map does not move its entries.
    const std::string& File(const std::string& name, const aviwriter::Options& options, int frames)
    {
        auto it = m_files.find(name);
        if (it != m_files.end())
            return it->second;
        const fs::path path = m_dir / (name + ".avi");
        aviwriter::AviWriter writer(path, options);
        for (int f = 0; f < frames; ++f)
            writer.WriteFrame(WalkPicture(f));
        writer.Finish();
        // The entry is made after Finish, so a write that throws leaves no name pointing to a
        // partial file.
        return m_files.emplace(name, path.string()).first->second;
    }

private:
    Inputs()
    {
        std::random_device rd;
        // The random number keeps the folders of two runs at the same time apart.
        m_dir = fs::temp_directory_path() / ("gait-bench-" + std::to_string(rd()));
        fs::create_directories(m_dir);
    }
    fs::path m_dir;
    std::map<std::string, std::string> m_files;
};

aviwriter::Options Options(Codec codec)
{
    aviwriter::Options o{.codec = codec, .width = kWidth, .height = kHeight};
    // Raw and MJPEG pictures stand alone and keep the default settings. The other two depend on
    // earlier frames: with keyframes 250 apart, an H.264 jump may have to decode up to 249 frames
    // before its target.
    switch (codec) {
    case Codec::RawBgr24:
    case Codec::Mjpeg: break;
    case Codec::Mpeg4: o.bFrames = 2, o.keyframeInterval = 12; break;
    case Codec::H264: o.bFrames = 3, o.keyframeInterval = 250; break;
    }
    return o;
}

// Both sequential benchmarks read this one file. They ask for it before their loops, so writing it
// is not timed.
const std::string& LongMjpeg()
{
    return Inputs::Get().File("long-mjpeg", Options(Codec::Mjpeg), kLongFrames);
}

void BM_SequentialDecode_CAviFrameSource(benchmark::State& state)
{
    const std::string& path = LongMjpeg();
    markora::CFrameImage image;
    for (auto _ : state) {
        // The source is opened and closed inside the timed loop because the plain pass also opens
        // and closes its input each time.
        markora::CAviFrameSource source(path);
        for (int f = 0; f < source.GetFrameCount(); ++f)
            if (source.DecodeFrame(f, image) != markora::S_OK)
                state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.histograms[2][255]);
    }
    state.SetItemsProcessed(state.iterations() * kLongFrames);
}

/// The same pass the way an FFmpeg example does it: read, decode, convert to 32-bit BGR.
void BM_SequentialDecode_PlainFFmpeg(benchmark::State& state)
{
    const std::string& path = LongMjpeg();
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
            throw std::runtime_error("cannot open " + path);
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const AVCodecParameters* par = format->streams[index]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
        AVCodecContext* codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, par);
        // Keeps the decoder on one thread; it has to be set before avcodec_open2 to take effect.
        codec->thread_count = 1;
        avcodec_open2(codec, decoder, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* scaler = nullptr;
        int frames = 0;
        const auto receive = [&] {
            while (avcodec_receive_frame(codec, frame) == 0) {
                // Made from the first decoded frame, when the real pixel format is known, and
                // reused for the rest of the pass.
                if (!scaler)
                    scaler = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                            kWidth, kHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
                std::uint8_t* dst[4] = {bgra.data(), nullptr, nullptr, nullptr};
                const int stride[4] = {kWidth * 4, 0, 0, 0};
                sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, stride);
                ++frames;
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(codec, packet) >= 0)
                receive();
            av_packet_unref(packet);
        }
        // A null packet tells the decoder that the input is over, so that it hands out the frames
        // it still holds; the count below would otherwise miss them.
        avcodec_send_packet(codec, nullptr);
        receive();
        // A pass that lost frames would look faster than it is, so a count other than 1500 marks
        // the run as failed.
        if (frames != kLongFrames)
            state.SkipWithError("frame count differs");
        benchmark::DoNotOptimize(bgra[4]);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
    // Three iterations count as 4500 items, which makes the reported rate frames per second.
    state.SetItemsProcessed(state.iterations() * kLongFrames);
}

BENCHMARK(BM_SequentialDecode_CAviFrameSource)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SequentialDecode_PlainFFmpeg)->Unit(benchmark::kMillisecond)->Iterations(3);
// The names must match the registered ones, including the iteration count. The ratio compares
// speeds, so 0.9 corresponds to about 1.11 times the plain time.
GAIT_BENCH_RATIO("sequential MJPEG 640x480 decode: CAviFrameSource vs plain FFmpeg",
                 "BM_SequentialDecode_CAviFrameSource/iterations:3", "BM_SequentialDecode_PlainFFmpeg/iterations:3",
                 0.9);

struct CodecFile {
    const char* name;
    Codec codec;
    int frames;
};
// The position in this table is the benchmark argument. A new or moved row also means changing the
// DenseRange and ArgsProduct ranges and the indexes given to NEXT_READ_AHEAD_RATIO. The name is
// also the file's key in Inputs.
constexpr CodecFile kCodecs[] = {
    {"raw", Codec::RawBgr24, 120},
    {"mjpeg", Codec::Mjpeg, 400},
    {"mpeg4", Codec::Mpeg4, 400},
    {"h264", Codec::H264, 600},
};

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts the caller's samples in place, so their time order is lost. With 300 samples the median is
// ms[150] and the 90th percentile ms[270]; with none, no counters are set.
void ReportLatency(benchmark::State& state, std::vector<double>& ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
}

// Creating the file, opening it and loading the first window all happen here, before the caller's
// timed loop.
std::unique_ptr<markora::CVideoStream> StreamOn(const CodecFile& c)
{
    const std::string& path = Inputs::Get().File(c.name, Options(c.codec), c.frames);
    auto stream = std::make_unique<markora::CVideoStream>(4);
    stream->Attach(std::make_unique<markora::CAviFrameSource>(path));
    stream->GoTo(0);
    return stream;
}

/// One step of the window: a decode of the new last panel and the images moved along.
void BM_Next(benchmark::State& state)
{
    const CodecFile& c = kCodecs[state.range(0)];
    state.SetLabel(c.name);
    auto stream = StreamOn(c);
    std::vector<double> ms;
    for (auto _ : state) {
        // The raw file has 120 frames for 300 steps, so the window must go back to the start
        // during the run. The rewind is kept out of the library's time by the pause and out of the
        // samples by coming before t0.
        if (stream->IsAtEnd()) {
            state.PauseTiming();
            stream->GoTo(0);
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        stream->Next();
        ms.push_back(Milliseconds(std::chrono::steady_clock::now() - t0));
    }
    ReportLatency(state, ms);
}

/// A jump of the window to a random position: four frames, one seek.
void BM_GoTo(benchmark::State& state)
{
    const CodecFile& c = kCodecs[state.range(0)];
    state.SetLabel(c.name);
    auto stream = StreamOn(c);
    std::mt19937 rng(5);
    // The upper bound is inclusive and leaves room for all four panels, so the stream needs at
    // least four frames.
    std::uniform_int_distribution<int> position(0, stream->length() - 4);
    std::vector<double> ms;
    for (auto _ : state) {
        const int p = position(rng);
        const auto t0 = std::chrono::steady_clock::now();
        stream->GoTo(p);
        ms.push_back(Milliseconds(std::chrono::steady_clock::now() - t0));
    }
    ReportLatency(state, ms);
}

BENCHMARK(BM_Next)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(300);

/// Next() with the source's read-ahead on (1) or off (0), with `work` ms of the caller's own
/// work between steps (0: steps back to back; 4: about what the window's redraw of four panels
/// takes, as on the play timer). Only the Next() calls are timed.
void BM_NextReadAhead(benchmark::State& state)
{
    const CodecFile& c = kCodecs[state.range(0)];
    const bool readAhead = state.range(1) != 0;
    const auto work = std::chrono::milliseconds(state.range(2));
    state.SetLabel(std::string(c.name) + (readAhead ? " read-ahead" : " no read-ahead"));
    const std::string& path = Inputs::Get().File(c.name, Options(c.codec), c.frames);
    auto owned = std::make_unique<markora::CAviFrameSource>(path);
    // Must come before Attach, which takes the pointer away.
    owned->SetReadAhead(readAhead);
    markora::CVideoStream stream(4);
    stream.Attach(std::move(owned));
    stream.GoTo(0);
    std::vector<double> ms;
    for (auto _ : state) {
        if (stream.IsAtEnd()) {
            state.PauseTiming();
            stream.GoTo(0);
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        stream.Next();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(Milliseconds(t1 - t0));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // Spins instead of sleeping, so the calling thread stays busy as it would with real work.
        // The wait is counted from t1, after the sample is taken, and with work = 0 it ends at the
        // first check.
        while (std::chrono::steady_clock::now() - t1 < work)
            benchmark::DoNotOptimize(ms.data());
    }
    ReportLatency(state, ms);
}

BENCHMARK(BM_NextReadAhead)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// index and work are turned into text as written, so they must be plain numbers spelled as in the
// benchmark names; codec must be a string literal and goes into the title alone. For "raw", 0, 4
// the pair is BM_NextReadAhead/0/1/4 against BM_NextReadAhead/0/0/4, both with 300 iterations.
#define NEXT_READ_AHEAD_RATIO(codec, index, work)                                                              \
    GAIT_BENCH_RATIO("Next(), " codec ", " #work " ms caller work: read-ahead vs none (above 1: it pays)",       \
                     "BM_NextReadAhead/" #index "/1/" #work "/iterations:300/manual_time",                      \
                     "BM_NextReadAhead/" #index "/0/" #work "/iterations:300/manual_time")
NEXT_READ_AHEAD_RATIO("raw", 0, 0);
NEXT_READ_AHEAD_RATIO("raw", 0, 4);
NEXT_READ_AHEAD_RATIO("mjpeg", 1, 0);
NEXT_READ_AHEAD_RATIO("mjpeg", 1, 4);
NEXT_READ_AHEAD_RATIO("mpeg4", 2, 0);
NEXT_READ_AHEAD_RATIO("mpeg4", 2, 4);
NEXT_READ_AHEAD_RATIO("h264", 3, 0);
NEXT_READ_AHEAD_RATIO("h264", 3, 4);
BENCHMARK(BM_GoTo)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
