/*
 * Encodes BGR pictures into AVI, MP4, MOV or Matroska files with FFmpeg, with silent audio streams
 * beside them on request. The AviWriter constructor opens the encoder and writes the header;
 * WriteFrame turns, converts and encodes a picture, and Impl::drain passes finished packets to the
 * Container, which owns the muxer. WriteRepeat only advances the counters, and the gap becomes an
 * empty AVI chunk. Finish flushes the encoder and writes the trailer, after which no frame is
 * accepted. Timestamps rest on the counters in Impl, so their order of updating matters.
 */
#include "tools/aviwriter/avi_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace aviwriter {
namespace {

constexpr int kAudioRate = 8000;

std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's free functions take the address of a pointer and set it to null; the deleters pass
// their own copy of it.
struct CodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

const AVCodec* FindEncoder(Codec codec)
{
    switch (codec) {
    case Codec::RawBgr24: return avcodec_find_encoder(AV_CODEC_ID_RAWVIDEO);
    case Codec::Mjpeg: return avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    case Codec::Mpeg4: return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    // H.264 and HEVC are asked for by encoder name, since the private options set later belong to
    // these two libraries. The result is null where the FFmpeg build lacks them.
    case Codec::H264: return avcodec_find_encoder_by_name("libx264");
    case Codec::Hevc: return avcodec_find_encoder_by_name("libx265");
    }
    return nullptr;
}

AVPixelFormat EncoderPixelFormat(const Options& o)
{
    switch (o.codec) {
    case Codec::RawBgr24: return AV_PIX_FMT_BGR24;
    case Codec::Mjpeg: return o.mjpegChroma444 ? AV_PIX_FMT_YUVJ444P : AV_PIX_FMT_YUVJ420P;
    case Codec::Mpeg4:
    case Codec::H264:
    case Codec::Hevc: return AV_PIX_FMT_YUV420P;
    }
    return AV_PIX_FMT_NONE;
}

/// Stores a `width` × `height` BGR picture `shown` as it is kept in a file whose player turns it
/// `rotation` degrees clockwise.
void TurnBack(std::span<const std::uint8_t> shown, int width, int height, int rotation, std::uint8_t* stored)
{
    const bool sideways = rotation % 180 != 0;
    const int storedWidth = sideways ? height : width;
    const int storedHeight = sideways ? width : height;
    for (int r = 0; r < storedHeight; ++r)
        for (int c = 0; c < storedWidth; ++c) {
            int x = c, y = r;
            // Finds the shown pixel (x, y) that belongs at stored row r, column c. A shown picture
            // 4 wide and 2 high with rotation 90 is stored 2 wide and 4 high, and its stored top
            // left comes from x = 4 - 1 - 0 = 3, y = 0: the shown top right, where a clockwise
            // turn puts it back.
            if (rotation == 90) {
                x = width - 1 - r;
                y = c;
            } else if (rotation == 180) {
                x = width - 1 - c;
                y = height - 1 - r;
            } else if (rotation == 270) {
                x = r;
                y = height - 1 - c;
            }
            std::copy_n(&shown[(static_cast<std::size_t>(y) * width + x) * 3], 3,
                        stored + (static_cast<std::size_t>(r) * storedWidth + c) * 3);
        }
}

/// Output file with its streams; shared by the video writer and the audio-only writer.
class Container {
public:
    explicit Container(const std::filesystem::path& path, FileFormat format = FileFormat::Avi) : m_path(path.string())
    {
        av_log_set_level(AV_LOG_ERROR); // the encoders' statistics are noise here
        // Indexed by the value of FileFormat, so the names must keep the order of that enum.
        const char* names[] = {"avi", "mp4", "mov", "matroska"};
        check(avformat_alloc_output_context2(&m_format, nullptr, names[static_cast<int>(format)], m_path.c_str()),
              "no muxer");
    }
    ~Container()
    {
        // Completes a file left open after an error, but only if the header went out and no
        // trailer was tried.
        if (m_format && m_format->pb && m_headerWritten && !m_trailerWritten)
            av_write_trailer(m_format);
        if (m_format)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
    }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // FFmpeg reports errors as negative codes; zero and positive results pass.
    void check(int code, const char* what) const
    {
        if (code < 0)
            throw std::runtime_error(m_path + ": " + what + ": " + ErrorText(code));
    }

    // Needs an opened encoder, because the parameters copied here include the header data that
    // opening produces. The stream belongs to the format context, so callers keep a plain pointer
    // and do not free it.
    AVStream* addStream(const AVCodecContext* codec)
    {
        AVStream* st = avformat_new_stream(m_format, nullptr);
        if (!st)
            throw std::runtime_error(m_path + ": cannot add a stream");
        check(avcodec_parameters_from_context(st->codecpar, codec), "stream parameters");
        st->time_base = codec->time_base;
        return st;
    }

    /// A silent 16-bit mono PCM stream; returns its encoder.
    CodecContextPtr addSilentAudio(AVStream** stream)
    {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        CodecContextPtr c(avcodec_alloc_context3(pcm));
        c->sample_fmt = AV_SAMPLE_FMT_S16;
        c->sample_rate = kAudioRate;
        av_channel_layout_default(&c->ch_layout, 1);
        c->time_base = {1, kAudioRate};
        check(avcodec_open2(c.get(), pcm, nullptr), "PCM encoder");
        *stream = addStream(c.get());
        return c;
    }

    // All streams must be added before this. Writing the header may also change a stream's time
    // base, which is why packets are rescaled only afterwards.
    void begin()
    {
        check(avio_open(&m_format->pb, m_path.c_str(), AVIO_FLAG_WRITE), "cannot create the file");
        check(avformat_write_header(m_format, nullptr), "cannot write the header");
        m_headerWritten = true;
    }

    void write(AVPacket* packet, const AVCodecContext* codec, const AVStream* stream)
    {
        // From the encoder's ticks to the stream's: with 1/50 s and 1/1000 s, a time of 3 becomes
        // 60.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(m_format, packet), "cannot write a packet");
    }

    /// `samples` silent samples from sample number `firstSample` on an audio stream.
    void writeSilence(AVStream* stream, std::int64_t firstSample, int samples)
    {
        PacketPtr packet(av_packet_alloc());
        // Two bytes a sample, as the stream is 16-bit mono: 800 samples take 1600 bytes.
        check(av_new_packet(packet.get(), samples * 2), "audio packet");
        std::fill_n(packet->data, samples * 2, 0);
        packet->pts = packet->dts = av_rescale_q(firstSample, {1, kAudioRate}, stream->time_base);
        packet->duration = av_rescale_q(samples, {1, kAudioRate}, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(m_format, packet.get()), "cannot write audio");
    }

    void end()
    {
        // Set before the call, so the destructor does not write a trailer again when this one
        // fails.
        m_trailerWritten = true;
        check(av_write_trailer(m_format), "cannot complete the file");
    }

private:
    std::string m_path;
    AVFormatContext* m_format = nullptr;
    bool m_headerWritten = false;
    bool m_trailerWritten = false;
};

} // namespace

struct AviWriter::Impl {
    Options options;
    Container container;
    CodecContextPtr codec;
    AVStream* video = nullptr;
    std::vector<AVStream*> audio;
    std::vector<CodecContextPtr> audioCodecs;
    SwsContext* scaler = nullptr;
    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    // Counts pictures and repeats alike: it is the index of the next frame in the file and sets
    // the position of the audio.
    std::int64_t framesWritten = 0;
    bool finished = false;
    std::vector<std::uint8_t> turned; // the picture as stored, when it is shown turned
    // Repeats written before each picture, and the packets written so far: a repeat shifts the
    // chunks of the packets after it, and the muxer fills the gap with an empty chunk. So the
    // encoder's delay (B-frames, look-ahead) never puts an empty chunk before a picture it holds.
    std::vector<std::int64_t> repeatsBefore;
    std::int64_t repeats = 0;
    std::int64_t packetsWritten = 0;

    Impl(const std::filesystem::path& path, const Options& o) : options(o), container(path, o.format) {}
    ~Impl() { sws_freeContext(scaler); }

    void drain()
    {
        for (;;) {
            const int r = avcodec_receive_packet(codec.get(), packet.get());
            // The first code means the encoder wants more pictures, the second that it is fully
            // flushed; both end the loop normally.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return;
            container.check(r, "encoding failed");
            if (options.format == FileFormat::Avi) {
                // Packet j takes chunk j plus the repeats before picture j. For picture, repeat,
                // picture the list is {0, 1}, so the packets land on chunks 0 and 2, and chunk 1
                // is the gap to fill.
                const std::int64_t j = packetsWritten++;
                packet->pts = packet->dts = j + repeatsBefore.at(static_cast<std::size_t>(j));
            } else {
                packet->duration = 2; // a frame: else the edit list ends before the last one
            }
            container.write(packet.get(), codec.get(), video);
            av_packet_unref(packet.get());
        }
    }

    /// An empty chunk at chunk `index`, written at once: the muxer fills gaps only between packets.
    void writeEmpty(std::int64_t index)
    {
        // The packet carries no data, only a time and a duration.
        PacketPtr empty(av_packet_alloc());
        empty->pts = empty->dts = index;
        empty->duration = 1;
        container.write(empty.get(), codec.get(), video);
    }

    void writeAudioForFrame(std::int64_t index)
    {
        // Both ends are computed from the frame index, so rounding does not add up: at 30 frames a
        // second the first three frames cover samples 0 to 266, 266 to 533 and 533 to 800. Above
        // 8000 frames a second some frames get no sample and are skipped.
        const std::int64_t from = index * kAudioRate / options.framesPerSecond;
        const std::int64_t to = (index + 1) * kAudioRate / options.framesPerSecond;
        for (AVStream* st : audio)
            if (to > from)
                container.writeSilence(st, from, static_cast<int>(to - from));
    }
};

AviWriter::AviWriter(const std::filesystem::path& path, const Options& o)
    : m_impl(std::make_unique<Impl>(path, o))
{
    Impl& m = *m_impl;
    if (o.width <= 0 || o.height <= 0 || o.framesPerSecond <= 0)
        throw std::runtime_error(path.string() + ": invalid picture size or frame rate");
    if (o.format == FileFormat::Avi && (o.rotation != 0 || o.variableRate))
        throw std::runtime_error(path.string() + ": AVI holds neither a rotation nor a variable rate");
    // Added ahead of the video, so these streams get the lower stream numbers.
    for (int i = 0; i < o.audioStreamsBefore; ++i) {
        AVStream* st = nullptr;
        m.audioCodecs.push_back(m.container.addSilentAudio(&st));
        m.audio.push_back(st);
    }
    const AVCodec* encoder = FindEncoder(o.codec);
    if (!encoder)
        throw std::runtime_error(path.string() + ": encoder not available");
    if (o.rotation % 90 != 0 || o.rotation < 0 || o.rotation >= 360)
        throw std::runtime_error(path.string() + ": a rotation is 0, 90, 180 or 270 degrees");
    m.codec.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* c = m.codec.get();
    const bool sideways = o.rotation % 180 != 0; // stored with width and height swapped
    c->width = sideways ? o.height : o.width;
    c->height = sideways ? o.width : o.height;
    c->pix_fmt = EncoderPixelFormat(o);
    // Other containers keep each frame's time: two ticks a frame leave room for late frames.
    c->time_base = {1, o.format == FileFormat::Avi ? o.framesPerSecond : 2 * o.framesPerSecond};
    c->framerate = {o.framesPerSecond, 1};
    // Puts the codec's parameter data into the stream header instead of repeating it in the
    // packets.
    if (o.format != FileFormat::Avi)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    c->thread_count = o.encoderThreads;
    AVDictionary* opts = nullptr;
    switch (o.codec) {
    case Codec::RawBgr24: break;
    case Codec::Mjpeg:
        c->flags |= AV_CODEC_FLAG_QSCALE;
        // Quality is given in lambda units, hence the factor; WriteFrame copies the value to each
        // frame.
        c->global_quality = FF_QP2LAMBDA * o.mjpegQuality;
        c->color_range = AVCOL_RANGE_JPEG;
        break;
    case Codec::Mpeg4:
        c->gop_size = o.keyframeInterval;
        c->max_b_frames = o.bFrames;
        // Half a bit per pixel: 320 × 240 at 25 frames a second gives 960000 bits a second.
        c->bit_rate = static_cast<std::int64_t>(o.width) * o.height * o.framesPerSecond / 2;
        // Without a choice MPEG-4 leaves its groups open, while the H.264 and HEVC cases below
        // close theirs.
        if (o.closedGop.value_or(false)) {
            c->flags |= AV_CODEC_FLAG_CLOSED_GOP;
            av_dict_set(&opts, "sc_threshold", "1000000000", 0); // closed groups need fixed ones
        }
        break;
    case Codec::H264:
        c->gop_size = o.keyframeInterval;
        c->max_b_frames = o.bFrames;
        av_dict_set(&opts, "preset", "veryfast", 0);
        av_dict_set(&opts, "crf", std::to_string(o.h264Crf).c_str(), 0);
        // Always the asked-for B-frames, whatever the pictures, so files have them for sure.
        av_dict_set(&opts, "x264-params",
                    o.closedGop.value_or(true) ? "b-adapt=0:scenecut=0" : "b-adapt=0:scenecut=0:open-gop=1", 0);
        break;
    case Codec::Hevc:
        if (c->width < 64) // libx265 (3.5) corrupts its heap on narrower pictures
            throw std::runtime_error(path.string() + ": HEVC pictures are stored at least 64 pixels wide");
        c->gop_size = o.keyframeInterval;
        c->max_b_frames = o.bFrames;
        av_dict_set(&opts, "preset", "ultrafast", 0);
        av_dict_set(&opts, "crf", "26", 0);
        av_dict_set(&opts, "x265-params",
                    ("log-level=error:b-adapt=0:scenecut=0:bframes=" + std::to_string(o.bFrames)
                     + (o.closedGop.value_or(true) ? "" : ":open-gop=1")

                     + (o.encoderThreads > 0 ? ":pools=" + std::to_string(o.encoderThreads) + ":frame-threads=1" : ""))
                        .c_str(),
                    0);
        break;
    }
    const int opened = avcodec_open2(c, encoder, &opts);
    // Freed before the result is checked, because the check may throw.
    av_dict_free(&opts);
    m.container.check(opened, "cannot open the encoder");
    m.video = m.container.addStream(c);
    if (o.rotation != 0) {
        auto* matrix = reinterpret_cast<std::int32_t*>(
            av_stream_new_side_data(m.video, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(std::int32_t)));
        if (!matrix)
            throw std::runtime_error(path.string() + ": no room for the rotation");
        av_display_rotation_set(matrix, o.rotation); // read back as -rotation: turn clockwise to show
    }

    // The format and size must be set before the buffer is requested, as they determine its
    // layout.
    m.frame->format = c->pix_fmt;
    m.frame->width = c->width;
    m.frame->height = c->height;
    m.container.check(av_frame_get_buffer(m.frame.get(), 0), "frame buffer");
    // Only the pixel format changes here. Both sizes are the stored ones, since TurnBack has
    // already turned the picture.
    m.scaler = sws_getContext(c->width, c->height, AV_PIX_FMT_BGR24, c->width, c->height, c->pix_fmt,
                              SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!m.scaler)
        throw std::runtime_error(path.string() + ": no pixel converter");
    // Comes last, when all streams and the rotation are in place for the header.
    m.container.begin();
}

AviWriter::~AviWriter()
{
    if (!m_impl->finished) {
        try {
            Finish();
        } catch (const std::exception&) {
            // A destructor cannot report; Finish() is there for callers who need to know.
        }
    }
}

void AviWriter::WriteFrame(std::span<const std::uint8_t> bgr)
{
    Impl& m = *m_impl;
    const Options& o = m.options;
    if (m.finished)
        throw std::logic_error("AviWriter: frame written after Finish");
    if (bgr.size() != static_cast<std::size_t>(o.width) * o.height * 3)
        throw std::invalid_argument("AviWriter: picture is not width × height × 3 bytes");
    // The encoder may still hold the buffer of an earlier picture; this gives the frame a new one
    // in that case, so the conversion does not overwrite it.
    m.container.check(av_frame_make_writable(m.frame.get()), "frame buffer");
    if (o.rotation != 0) {
        m.turned.resize(bgr.size());
        TurnBack(bgr, o.width, o.height, o.rotation, m.turned.data());
        // From here on the span points at the turned copy, which has the same number of bytes.
        bgr = m.turned;
    }
    const std::uint8_t* src[1] = {bgr.data()};
    const int srcStride[1] = {m.frame->width * 3};
    sws_scale(m.scaler, src, srcStride, 0, m.frame->height, m.frame->data, m.frame->linesize);
    m.frame->pts = o.format == FileFormat::Avi ? m.framesWritten : FrameTicks(o, m.framesWritten);
    m.frame->quality = m.codec->global_quality;
    // Recorded before the picture is sent, because drain looks up this entry as soon as the packet
    // comes out.
    m.repeatsBefore.push_back(m.repeats);
    m.writeAudioForFrame(m.framesWritten);
    ++m.framesWritten;
    m.container.check(avcodec_send_frame(m.codec.get(), m.frame.get()), "encoding failed");
    m.drain();
}

// Encodes nothing: the frame counter moves on and the later packets shift by one chunk, while the
// audio goes on as for a picture.
void AviWriter::WriteRepeat()
{
    Impl& m = *m_impl;
    if (m.finished || m.options.format != FileFormat::Avi)
        throw std::logic_error("AviWriter: a repeat needs an open AVI file");
    m.writeAudioForFrame(m.framesWritten);
    // Before the first picture there is no packet for a gap to follow, so the empty chunk is
    // written directly.
    if (m.repeatsBefore.empty())
        m.writeEmpty(m.framesWritten);
    ++m.framesWritten;
    ++m.repeats;
}

void AviWriter::Finish()
{
    Impl& m = *m_impl;
    if (m.finished)
        return;
    // Set first, so that neither a second call nor the destructor starts over when a step below
    // throws.
    m.finished = true;
    // A null frame tells the encoder to give out all the packets it still holds.
    m.container.check(avcodec_send_frame(m.codec.get(), nullptr), "encoding failed");
    m.drain();
    // Repeats after the last picture have no later packet to reveal the gap. For picture, repeat,
    // picture, repeat, repeat there are 3 repeats, 1 of them before the last picture, so 2 trail
    // and chunks 3 and 4 are written. Without any picture WriteRepeat has written them all
    // already.
    const std::int64_t trailing = m.repeatsBefore.empty() ? 0 : m.repeats - m.repeatsBefore.back();
    for (std::int64_t index = m.framesWritten - trailing; index < m.framesWritten; ++index)
        m.writeEmpty(index);
    m.container.end();
}

std::int64_t FrameTicks(const Options& options, std::int64_t frame)
{
    // Two ticks a frame, and with a variable rate every second group of five comes one tick late:
    // frame 4 is at 8, frame 5 at 11, frame 9 at 19 and frame 10 at 20. The times still rise
    // throughout.
    return 2 * frame + (options.variableRate ? (frame / 5) % 2 : 0);
}

void WriteAudioOnlyAvi(const std::filesystem::path& path, double seconds)
{
    Container container(path);
    AVStream* stream = nullptr;
    CodecContextPtr pcm = container.addSilentAudio(&stream);
    container.begin();
    // A fraction of a sample is cut off. For 0.25 s the total is 2000, written as chunks of 800,
    // 800 and 400; a total of 0 leaves a file with a stream and no packets.
    const std::int64_t total = static_cast<std::int64_t>(seconds * kAudioRate);
    constexpr int kChunk = kAudioRate / 10;
    for (std::int64_t first = 0; first < total; first += kChunk)
        container.writeSilence(stream, first, static_cast<int>(std::min<std::int64_t>(kChunk, total - first)));
    container.end();
}

} // namespace aviwriter
