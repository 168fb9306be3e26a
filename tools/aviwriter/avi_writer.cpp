#include "tools/aviwriter/avi_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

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
    case Codec::H264: return avcodec_find_encoder_by_name("libx264");
    }
    return nullptr;
}

AVPixelFormat EncoderPixelFormat(const Options& o)
{
    switch (o.codec) {
    case Codec::RawBgr24: return AV_PIX_FMT_BGR24;
    case Codec::Mjpeg: return o.mjpegChroma444 ? AV_PIX_FMT_YUVJ444P : AV_PIX_FMT_YUVJ420P;
    case Codec::Mpeg4:
    case Codec::H264: return AV_PIX_FMT_YUV420P;
    }
    return AV_PIX_FMT_NONE;
}

/// Output file with its streams; shared by the video writer and the audio-only writer.
class Container {
public:
    explicit Container(const std::filesystem::path& path) : m_path(path.string())
    {
        av_log_set_level(AV_LOG_ERROR); // the encoders' statistics are noise here
        check(avformat_alloc_output_context2(&m_format, nullptr, "avi", m_path.c_str()), "no AVI muxer");
    }
    ~Container()
    {
        if (m_format && m_format->pb && m_headerWritten && !m_trailerWritten)
            av_write_trailer(m_format);
        if (m_format)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
    }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    void check(int code, const char* what) const
    {
        if (code < 0)
            throw std::runtime_error(m_path + ": " + what + ": " + ErrorText(code));
    }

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

    void begin()
    {
        check(avio_open(&m_format->pb, m_path.c_str(), AVIO_FLAG_WRITE), "cannot create the file");
        check(avformat_write_header(m_format, nullptr), "cannot write the header");
        m_headerWritten = true;
    }

    void write(AVPacket* packet, const AVCodecContext* codec, const AVStream* stream)
    {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(m_format, packet), "cannot write a packet");
    }

    /// `samples` silent samples from sample number `firstSample` on an audio stream.
    void writeSilence(AVStream* stream, std::int64_t firstSample, int samples)
    {
        PacketPtr packet(av_packet_alloc());
        check(av_new_packet(packet.get(), samples * 2), "audio packet");
        std::fill_n(packet->data, samples * 2, 0);
        packet->pts = packet->dts = av_rescale_q(firstSample, {1, kAudioRate}, stream->time_base);
        packet->duration = av_rescale_q(samples, {1, kAudioRate}, stream->time_base);
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(m_format, packet.get()), "cannot write audio");
    }

    void end()
    {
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
    std::int64_t framesWritten = 0;
    bool finished = false;
    // Repeats written before each picture, and the packets written so far: a repeat shifts the
    // chunks of the packets after it, and the muxer fills the gap with an empty chunk. So the
    // encoder's delay (B-frames, look-ahead) never puts an empty chunk before a picture it holds.
    std::vector<std::int64_t> repeatsBefore;
    std::int64_t repeats = 0;
    std::int64_t packetsWritten = 0;

    Impl(const std::filesystem::path& path, const Options& o) : options(o), container(path) {}
    ~Impl() { sws_freeContext(scaler); }

    void drain()
    {
        for (;;) {
            const int r = avcodec_receive_packet(codec.get(), packet.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return;
            container.check(r, "encoding failed");
            const std::int64_t j = packetsWritten++;
            packet->pts = packet->dts = j + repeatsBefore.at(static_cast<std::size_t>(j));
            container.write(packet.get(), codec.get(), video);
            av_packet_unref(packet.get());
        }
    }

    /// An empty chunk at chunk `index`, written at once: the muxer fills gaps only between packets.
    void writeEmpty(std::int64_t index)
    {
        PacketPtr empty(av_packet_alloc());
        empty->pts = empty->dts = index;
        empty->duration = 1;
        container.write(empty.get(), codec.get(), video);
    }

    void writeAudioForFrame(std::int64_t index)
    {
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
    for (int i = 0; i < o.audioStreamsBefore; ++i) {
        AVStream* st = nullptr;
        m.audioCodecs.push_back(m.container.addSilentAudio(&st));
        m.audio.push_back(st);
    }
    const AVCodec* encoder = FindEncoder(o.codec);
    if (!encoder)
        throw std::runtime_error(path.string() + ": encoder not available");
    m.codec.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* c = m.codec.get();
    c->width = o.width;
    c->height = o.height;
    c->pix_fmt = EncoderPixelFormat(o);
    c->time_base = {1, o.framesPerSecond};
    c->framerate = {o.framesPerSecond, 1};
    c->thread_count = o.encoderThreads;
    AVDictionary* opts = nullptr;
    switch (o.codec) {
    case Codec::RawBgr24: break;
    case Codec::Mjpeg:
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * o.mjpegQuality;
        c->color_range = AVCOL_RANGE_JPEG;
        break;
    case Codec::Mpeg4:
        c->gop_size = o.keyframeInterval;
        c->max_b_frames = o.bFrames;
        c->bit_rate = static_cast<std::int64_t>(o.width) * o.height * o.framesPerSecond / 2;
        if (o.closedGop.value_or(false)) {
            c->flags |= AV_CODEC_FLAG_CLOSED_GOP;
            av_dict_set(&opts, "sc_threshold", "1000000000", 0); // closed groups need fixed ones
        }
        break;
    case Codec::H264:
        c->gop_size = o.keyframeInterval;
        c->max_b_frames = o.bFrames;
        av_dict_set(&opts, "preset", "veryfast", 0);
        av_dict_set(&opts, "crf", "23", 0);
        // Always the asked-for B-frames, whatever the pictures, so files have them for sure.
        av_dict_set(&opts, "x264-params",
                    o.closedGop.value_or(true) ? "b-adapt=0:scenecut=0" : "b-adapt=0:scenecut=0:open-gop=1", 0);
        break;
    }
    const int opened = avcodec_open2(c, encoder, &opts);
    av_dict_free(&opts);
    m.container.check(opened, "cannot open the encoder");
    m.video = m.container.addStream(c);

    m.frame->format = c->pix_fmt;
    m.frame->width = o.width;
    m.frame->height = o.height;
    m.container.check(av_frame_get_buffer(m.frame.get(), 0), "frame buffer");
    m.scaler = sws_getContext(o.width, o.height, AV_PIX_FMT_BGR24, o.width, o.height, c->pix_fmt,
                              SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!m.scaler)
        throw std::runtime_error(path.string() + ": no pixel converter");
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
    m.container.check(av_frame_make_writable(m.frame.get()), "frame buffer");
    const std::uint8_t* src[1] = {bgr.data()};
    const int srcStride[1] = {o.width * 3};
    sws_scale(m.scaler, src, srcStride, 0, o.height, m.frame->data, m.frame->linesize);
    m.frame->pts = m.framesWritten;
    m.frame->quality = m.codec->global_quality;
    m.repeatsBefore.push_back(m.repeats);
    m.writeAudioForFrame(m.framesWritten);
    ++m.framesWritten;
    m.container.check(avcodec_send_frame(m.codec.get(), m.frame.get()), "encoding failed");
    m.drain();
}

void AviWriter::WriteRepeat()
{
    Impl& m = *m_impl;
    if (m.finished)
        throw std::logic_error("AviWriter: a repeat written after Finish");
    m.writeAudioForFrame(m.framesWritten);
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
    m.finished = true;
    m.container.check(avcodec_send_frame(m.codec.get(), nullptr), "encoding failed");
    m.drain();
    const std::int64_t trailing = m.repeatsBefore.empty() ? 0 : m.repeats - m.repeatsBefore.back();
    for (std::int64_t index = m.framesWritten - trailing; index < m.framesWritten; ++index)
        m.writeEmpty(index);
    m.container.end();
}

void WriteAudioOnlyAvi(const std::filesystem::path& path, double seconds)
{
    Container container(path);
    AVStream* stream = nullptr;
    CodecContextPtr pcm = container.addSilentAudio(&stream);
    container.begin();
    const std::int64_t total = static_cast<std::int64_t>(seconds * kAudioRate);
    constexpr int kChunk = kAudioRate / 10;
    for (std::int64_t first = 0; first < total; first += kChunk)
        container.writeSilence(stream, first, static_cast<int>(std::min<std::int64_t>(kChunk, total - first)));
    container.end();
}

} // namespace aviwriter
