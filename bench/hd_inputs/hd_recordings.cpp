/*
 * Makes synthetic walk recordings and keeps them on disk so that later runs can reuse them.
 * RecordingFile renders the walk frame by frame, scales it up and encodes it, while RepeatedFile
 * and SpreadFile copy the compressed packets of a finished file into a new AVI without encoding
 * again. All three go through Once, which takes an existing file as done, so a recording is
 * recognised by its file name alone. Whatever changes the content must therefore change the name
 * or kVersion.
 */
#include "hd_recordings.h"

#include "tools/walkgen/walk_scene.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <future>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace gait::bench {
namespace {

namespace fs = std::filesystem;

// Bump when what a recording holds changes, so older files are not reused.
constexpr const char* kVersion = "v1";

fs::path DataFolder()
{
    const fs::path folder = fs::path(GAIT_BENCH_DATA_DIR);
    fs::create_directories(folder);
    return folder;
}

/// Renders frames at the walk's own size and scales them up, on a thread of its own.
class ScaledWalk {
public:
    ScaledWalk(const HdRecording& r) : m_recording(r), m_scene(Settings(r), 1) {}

    // Returns packed BGR, three bytes a pixel, so 1920 x 1080 gives 6,220,800 bytes. The buffers
    // and the scaler are local because Write runs several calls on one object at once, and a
    // scaler context cannot serve two threads at a time.
    std::vector<std::uint8_t> Frame(int f) const
    {
        std::vector<std::uint8_t> small;
        m_scene.Render(f, small);
        std::vector<std::uint8_t> big(static_cast<std::size_t>(m_recording.width) * m_recording.height * 3);
        SwsContext* scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_BGR24, m_recording.width, m_recording.height,
                                            AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr);
        const std::uint8_t* src[1] = {small.data()};
        const int srcStride[1] = {kWidth * 3};
        std::uint8_t* dst[1] = {big.data()};
        const int dstStride[1] = {m_recording.width * 3};
        sws_scale(scaler, src, srcStride, 0, kHeight, dst, dstStride);
        sws_freeContext(scaler);
        return big;
    }

private:
    // The scaler reads the rendered picture at this size, in rows of 640 * 3 = 1920 bytes, so both
    // constants must match what the scene renders.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    static walkgen::WalkSettings Settings(const HdRecording& r)
    {
        walkgen::WalkSettings s;
        s.frames = r.frames;
        return s;
    }
    HdRecording m_recording;
    walkgen::WalkScene m_scene;
};

void Write(const HdRecording& r, const fs::path& path)
{
    // The format is passed along because the path ends in .part here and its extension cannot tell
    // it.
    aviwriter::Options options{.codec = r.codec, .width = r.width, .height = r.height,
                               .framesPerSecond = r.framesPerSecond, .bFrames = r.bFrames,
                               .keyframeInterval = r.keyframeInterval, .encoderThreads = 0, .format = r.format};
    aviwriter::AviWriter writer(path, options);
    const ScaledWalk walk(r);
    const int batch = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    // Working in batches bounds the raw frames held in memory. With 1500 frames and a batch of 16,
    // the last batch starts at 1488 and holds 12. hardware_concurrency may return 0, hence the
    // minimum of 2.
    for (int first = 0; first < r.frames; first += batch) {
        std::vector<std::future<std::vector<std::uint8_t>>> frames;
        // Without launch::async the rendering could be deferred until get() and run one frame
        // after another.
        for (int f = first; f < std::min(r.frames, first + batch); ++f)
            frames.push_back(std::async(std::launch::async, [&walk, f] { return walk.Frame(f); }));
        // Futures are collected in the order they were queued, so frames reach the encoder in
        // sequence whichever finishes first.
        for (auto& frame : frames)
            writer.WriteFrame(frame.get());
    }
    writer.Finish();
}

/// Makes `path` by `make(temporary)` unless it is there.
template <class Make>
fs::path Once(const fs::path& path, Make make)
{
    if (fs::exists(path))
        return path;
    // If make throws or the run is interrupted, only the .part file remains, and the next call
    // makes the recording again.
    const fs::path part = path.string() + ".part";
    make(part);
    fs::rename(part, path);
    return path;
}

/// Copies `source`'s video packets `copies` times into a new AVI file of chunks lasting
/// `chunk` seconds (0/0: as long as the source's), packet i at chunk `chunkOf(i)` (ascending);
/// the muxer fills each gap with empty chunks.
template <class ChunkOf>
void Remux(const fs::path& source, const fs::path& out, int copies, AVRational chunk, ChunkOf chunkOf)
{
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, source.c_str(), nullptr, nullptr) < 0 || avformat_find_stream_info(in, nullptr) < 0)
        throw std::runtime_error("cannot read " + source.string());
    const int video = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AVFormatContext* o = nullptr;
    avformat_alloc_output_context2(&o, nullptr, "avi", out.c_str());
    AVStream* st = avformat_new_stream(o, nullptr);
    avcodec_parameters_copy(st->codecpar, in->streams[video]->codecpar);
    // A zero tag lets the AVI muxer choose its own, as the source's tag may belong to another
    // container.
    st->codecpar->codec_tag = 0;
    if (chunk.num <= 0)
        chunk = in->streams[video]->time_base;
    st->time_base = chunk;
    if (avio_open(&o->pb, out.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(o, nullptr) < 0)
        throw std::runtime_error("cannot write " + out.string());
    AVPacket* p = av_packet_alloc();
    // Counts on across the copies: with a source of 1500 packets, the second copy starts at 1500,
    // so timestamps keep rising.
    std::int64_t next = 0;
    for (int copy = 0; copy < copies; ++copy) {
        av_seek_frame(in, video, 0, AVSEEK_FLAG_BACKWARD);
        while (av_read_frame(in, p) >= 0) {
            if (p->stream_index == video) {
                p->stream_index = 0;
                p->pts = p->dts = chunkOf(next++);
                p->duration = 1;
                // Writing the header may replace the time base asked for, so chunk numbers are
                // converted to the one the stream really has.
                av_packet_rescale_ts(p, chunk, st->time_base);
                av_interleaved_write_frame(o, p);
            }
            // Frees the packets of other streams; a written packet has already been handed to the
            // muxer and is blank here.
            av_packet_unref(p);
        }
    }
    av_write_trailer(o);
    av_packet_free(&p);
    // Freeing the context does not close the output file, so this comes first, after the trailer
    // has been written.
    avio_closep(&o->pb);
    avformat_free_context(o);
    avformat_close_input(&in);
}

} // namespace

HdRecording FullHdH264()
{
    return {.name = "walk1080-h264", .codec = aviwriter::Codec::H264, .width = 1920, .height = 1080, .frames = 1500};
}

HdRecording HdMjpeg()
{
    return {.name = "walk720-mjpeg", .codec = aviwriter::Codec::Mjpeg, .width = 1280, .height = 720, .frames = 750};
}

HdRecording HdH264()
{
    return {.name = "walk720-h264", .codec = aviwriter::Codec::H264, .width = 1280, .height = 720, .frames = 1500};
}

// One keyframe interval lasts a second: 60 frames per second for 10 seconds gives 600 frames with
// an interval of 60.
HdRecording PhoneUhd(aviwriter::Codec codec, int framesPerSecond, aviwriter::FileFormat format, int seconds)
{
    const bool mov = format == aviwriter::FileFormat::Mov;
    const std::string name = std::string("phone2160-") + (codec == aviwriter::Codec::Hevc ? "hevc" : "h264") + "-"
        + std::to_string(framesPerSecond) + "fps-" + (mov ? "mov" : "mp4");
    return {.name = name, .codec = codec, .width = 3840, .height = 2160, .frames = framesPerSecond * seconds,
            .keyframeInterval = framesPerSecond, .framesPerSecond = framesPerSecond, .format = format};
}

fs::path RecordingFile(const HdRecording& r)
{
    // Indexed by the numeric value of FileFormat, so the order must follow that enum.
    const char* extensions[] = {".avi", ".mp4", ".mov", ".mkv"};
    return Once(DataFolder() / (r.name + "-" + std::to_string(r.frames) + "-" + kVersion + extensions[static_cast<int>(r.format)]),
                [&r](const fs::path& part) { Write(r, part); });
}

fs::path RepeatedFile(const fs::path& source, int times)
{
    const fs::path path = source.parent_path() / (source.stem().string() + "-x" + std::to_string(times) + ".avi");
    return Once(path, [&](const fs::path& part) { Remux(source, part, times, AVRational{0, 0}, [](std::int64_t i) { return i; }); });
}

fs::path SpreadFile(const fs::path& source, int pictures, int frames, int framesPerSecond)
{
    const fs::path path = source.parent_path()
        / (source.stem().string() + "-in" + std::to_string(frames) + "-" + std::to_string(framesPerSecond) + "fps.avi");
    return Once(path, [&](const fs::path& part) {
        Remux(source, part, 1, AVRational{1, framesPerSecond}, [pictures, frames](std::int64_t i) {
            // Spreads the pictures evenly from chunk 0 to chunk frames - 1, rounding to the
            // nearest: 4 pictures in 11 frames land on 0, 3, 7 and 10. A single picture keeps its
            // own index, which avoids dividing by zero.
            return pictures > 1 ? (i * (frames - 1) + (pictures - 1) / 2) / (pictures - 1) : i;
        });
    });
}

} // namespace gait::bench
