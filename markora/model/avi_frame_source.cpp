#include "markora/model/avi_frame_source.h"

#include "markora/model/background_job.h"
#include "markora/model/candidate_rows.h"
#include "markora/model/display_rotation.h"
#include "markora/model/empty_chunks.h"
#include "markora/model/frame_image.h"
#include "markora/model/frame_times.h"

#include "common/worker_threads.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <tuple>

namespace markora {

namespace {

constexpr int kVideoStreamCandidates = 5;
// Pictures beyond these cannot come from a camera; refusing them keeps a forged header from
// costing gigabytes.
constexpr int kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;
// Every AVI chunk takes at least its 8-byte header, which bounds an honest frame count.
constexpr std::int64_t kMinChunkBytes = 8;
// Decoded pictures kept after a seek: enough to cover the reordering depth of B-frame codecs;
// codecs that never reorder need the latest (the one read ahead) and the one before it, which
// an empty chunk repeats.
constexpr std::size_t kKeptReordered = 20;
constexpr std::size_t kKeptInOrder = 2;
// How far past a keyframe we read while waiting for its picture before calling it damaged.
constexpr int kAnchorWindow = 64;
// Errors in a row from a decoder that takes no more input before the run is given up.
constexpr int kMaxFailures = 64;
// Pictures from this size up are decoded on frame threads when frames are asked for one by one.
constexpr std::int64_t kThreadedPixels = 1280 * 720;
constexpr unsigned kMaxInteractiveThreads = 8;
// Rows converted together when only rows that may hold red pixels are wanted: a multiple of
// every chroma subsampling, so each band starts on a chroma row of its own.
constexpr int kBandRows = 16;
// The scaler's vector code writes whole groups of pixels, up to 60 bytes past the last row of
// a narrow picture: room is kept for them, so they never land on a neighbouring block.
constexpr std::size_t kScalerOverrun = 256;

struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using ChannelCounts = std::uint32_t[3][256];

/// Counts the blue, green and red bytes of `n` 4-byte pixels and clears their fourth byte, in
/// the one pass over the converted picture.
void CountAndClear(std::uint8_t* px, std::size_t n, ChannelCounts& counts)
{
    for (std::size_t i = 0; i < n; ++i, px += 4) {
        std::uint32_t bgra;
        std::memcpy(&bgra, px, 4);
        ++counts[0][bgra & 0xFF];
        ++counts[1][(bgra >> 8) & 0xFF];
        ++counts[2][(bgra >> 16) & 0xFF];
        bgra &= 0x00FFFFFFu;
        std::memcpy(px, &bgra, 4);
    }
}

/// Clears the fourth byte of `n` 4-byte pixels, a word at a time.
void ClearFourthBytes(std::uint8_t* px, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i, px += 4) {
        std::uint32_t bgra;
        std::memcpy(&bgra, px, 4);
        bgra &= 0x00FFFFFFu;
        std::memcpy(px, &bgra, 4);
    }
}

/// A decoded picture with the packet it came from and, once known, its display number.
struct Picture {
    std::int64_t packet = -1;
    int display = -1;
    bool damaged = false;
    FramePtr frame;
};

/// How a read step ends: with a picture, or at the end of what can be decoded.
enum class Step { Picture, End };

/// Whether an H.264 access unit (start codes, or NAL units behind `lengthSize`-byte lengths)
/// holds an IDR picture: nothing decoded after one is shown before it.
bool IsIdrAccessUnit(const std::uint8_t* data, int size, int lengthSize)
{
    constexpr int kIdrSlice = 5;
    constexpr int kSlice = 1;
    const auto unitType = [](std::uint8_t header) { return header & 0x1F; };
    if (lengthSize > 0) {
        for (std::int64_t at = 0; at + lengthSize < size;) {
            std::int64_t length = 0;
            for (int i = 0; i < lengthSize; ++i)
                length = length << 8 | data[at + i];
            at += lengthSize;
            const int type = unitType(data[at]);
            if (type == kIdrSlice || type == kSlice)
                return type == kIdrSlice;
            at += length;
        }
        return false;
    }
    for (int i = 0; i + 3 < size; ++i)
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            const int type = unitType(data[i + 3]);
            if (type == kIdrSlice || type == kSlice)
                return type == kIdrSlice;
            i += 2;
        }
    return false;
}

/// A planar 8-bit YUV format whose rows the scaler may convert band by band.
bool IsPlanarYuv8(AVPixelFormat format)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    return d && d->nb_components == 3 && (d->flags & AV_PIX_FMT_FLAG_PLANAR) && !(d->flags & AV_PIX_FMT_FLAG_RGB)
        && !(d->flags & AV_PIX_FMT_FLAG_PAL) && d->comp[0].depth == 8 && d->comp[1].depth == 8
        && d->comp[2].depth == 8 && d->log2_chroma_h <= 2 && d->log2_chroma_w <= 2;
}

} // namespace

/// The demuxer, decoder and read position behind a CAviFrameSource.
///
/// AVI has no presentation timestamps, so a frame number is the number of pictures the decoder
/// puts out before it when the stream is decoded from its start, with each empty chunk showing
/// the picture before it (display numbers count pictures, frame numbers count chunks). Each
/// packet is tagged with its chunk number. Codecs that never reorder give picture f from packet f. Codecs with B-frames
/// are counted from a keyframe whose display number is known: keyframe packet k is shown after
/// the k earlier pictures and after its own leading pictures (later packets shown before it,
/// open groups of pictures); that count is measured once per keyframe by decoding into it from
/// the keyframe before, and then reused.
struct CAviFrameSource::Decoder {
    std::string path;
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    int scalerSource[3] = {0, 0, AV_PIX_FMT_NONE}; // width, height, format it was made for
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    bool packetPending = false; // `packet` was read ahead of the decoder and goes in next
    int width = 0;
    int height = 0;
    int frameCount = 0;
    AVRational timeBase{1, 25};
    double framesPerSecond = 0;
    std::int64_t origin = 0; // demuxer timestamp of frame 0 (the stream's start offset)
    bool intraOnly = false;
    int turns = 0;        // quarter turns clockwise the picture is shown with (phone video)
    int shownWidth = 0;   // the picture as shown
    int shownHeight = 0;
    bool pass = false;    // asked for in ascending order: no read-ahead, shown pictures released
    int codecThreads = 1; // 0: chosen for the picture size once it is known

    // Conversion of the rows that may hold red pixels only (DecodeCandidateRows).
    SwsContext* bandScaler = nullptr; // kBandRows rows
    SwsContext* tailScaler = nullptr; // the rows below the last whole band
    bool bandsTried = false;
    bool bandsExact = false;
    RedGreenWeights redWeights;
    std::optional<RedChromaTest> redTest;
    std::vector<std::uint8_t> mayBeRed;

    // Read position.
    bool positioned = false;  // the decoder continues a run from a known seek
    bool draining = false;    // end of file seen, the decoder is being flushed
    std::int64_t fedUpTo = -1;
    std::int64_t packetsFed = 0;
    bool calibrated = false;  // display numbers of outputs are known
    int nextDisplay = 0;
    std::int64_t anchor = -1; // keyframe packet whose picture calibrates the run
    int anchorLeading = -1;   // its leading pictures when known, else counted on the way in
    int seeks = 0;
    std::deque<Picture> run;  // latest pictures of this run, oldest first
    std::map<std::int64_t, int> leadingPictures;
    // Empty chunks (frames a capture program dropped), from the index and as met while
    // reading: the demuxer skips them, leaving gaps in the chunk numbers. Display numbers
    // count pictures; frame f shows picture emptyChunks.PictureAt(f).
    CEmptyChunks emptyChunks;

    // Containers with presentation times (MP4, MOV, MKV): frame f is the f-th picture in the
    // order shown; a run starts at the last keyframe at or before it.
    bool timed = false;
    CFrameTimes times;
    struct Keyframe {
        int frame;         // the frame it shows
        std::int64_t dts;  // where the demuxer seeks to it
    };
    std::vector<Keyframe> keyframes; // in file order, which is the order shown
    std::int64_t fedDts = INT64_MIN;
    int lastShown = -1; // display number of the latest picture of this run
    std::vector<std::uint8_t> upright; // a turned picture before its turn

    // After two neighbouring frames were asked for, the next one is decoded ahead on a worker
    // while the caller converts and uses this one. Everything above belongs to that worker
    // while it runs; every entry point first waits for it or, when the next frame is not
    // wanted, cancels it.
    BackgroundJob readAhead;
    bool readsAhead = true;
    int lastAsked = -2;
    FramePtr shown{av_frame_alloc()};

    ~Decoder()
    {
        readAhead.Cancel();
        sws_freeContext(scaler);
        sws_freeContext(bandScaler);
        sws_freeContext(tailScaler);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    HRESULT open(const std::string& file);
    std::string streamsFound() const;
    /// Frame `frame` into `image`, or only fetched and decoded when `image` is null; the
    /// histograms only when `countColours`; only the rows that may hold red pixels when
    /// `rows` is given (see DecodeCandidateRows).
    HRESULT decode(int frame, CFrameImage* image, bool countColours = true, std::vector<std::uint8_t>* rows = nullptr);

private:
    HRESULT fetch(int frame, const Picture*& out);
    void convert(const AVFrame& frame, CFrameImage& image, bool countColours, std::vector<std::uint8_t>* rows);
    void prepareScaler(const AVFrame& frame);
    SwsContext* makeScaler(const AVFrame& frame, int rows) const;
    /// Converts rows first … first + count − 1 of `frame` into `dst` (that many rows).
    void scaleBand(const AVFrame& frame, int first, int count, std::uint8_t* dst) const;
    /// Whether band by band conversion gives the full conversion's pixels for this kind of
    /// picture and the red test never misses a red pixel of it; made once per kind.
    bool bandsUsable(const AVFrame& frame);
    bool checkBands(const AVFrame& like);
    void convertCandidateBands(const AVFrame& frame, CFrameImage& image, std::vector<std::uint8_t>& rows, bool known);
    /// Reads the first packet at keyframe `key` (just sought) and keeps it for the decoder;
    /// true when it is an H.264 IDR picture, which has no leading pictures.
    bool peekIdr(std::int64_t key);
    bool openDemuxer();
    /// Reads every video packet once for the presentation times and keyframes.
    bool scanTimes();
    int countFrames() const;
    std::int64_t findOrigin() const;
    void openCodec();
    bool mayReorder() const;
    std::int64_t keyframeAtOrBefore(std::int64_t packetIndex) const;
    /// Forgets the run before a seek: the decoder flushed, no pictures kept.
    void startRun();
    /// Positions the demuxer on keyframe packet `key` (or the start); false when the file is lost.
    bool seekTo(std::int64_t key);
    Step readPicture(Picture& out);
    const Picture* keep(Picture picture);
    const Picture* findKept(int display) const;
    void findEmptyChunks();
    /// The chunk holding the picture frame `frame` shows: itself, or the one before its run of
    /// empty chunks.
    std::int64_t shownChunk(std::int64_t frame) const;
    HRESULT fetchInOrder(int frame, const Picture*& out);
    HRESULT fetchCounted(int frame, const Picture*& out);
    HRESULT fetchTimed(int frame, const Picture*& out);
    bool seekTimed(std::size_t keyframe);
    void convertUpright(const AVFrame& frame, CFrameImage& image, bool countColours, std::vector<std::uint8_t>* rows);
};

bool CAviFrameSource::Decoder::openDemuxer()
{
    // A file named .avi gets only the AVI demuxer: frame numbers rest on its chunk counting,
    // and a text or other file named .avi must not turn into some other format's "video".
    // Other names may be any of the containers cameras and phones write.
    const std::string extension = std::filesystem::path(path).extension().string();
    const bool aviName = extension.size() == 4 && (extension[1] | 0x20) == 'a' && (extension[2] | 0x20) == 'v'
        && (extension[3] | 0x20) == 'i';
    const AVInputFormat* avi = av_find_input_format("avi");
    if (avformat_open_input(&format, path.c_str(), aviName ? avi : nullptr, nullptr) < 0) {
        format = nullptr;
        return false;
    }
    const std::string_view demuxer = format->iformat->name;
    timed = demuxer.find("mov") != std::string_view::npos || demuxer.find("matroska") != std::string_view::npos;
    if (!timed && format->iformat != avi)
        return false;
    const int candidates = std::min<int>(kVideoStreamCandidates, static_cast<int>(format->nb_streams));
    for (int i = 0; i < candidates && !stream; ++i) {
        AVStream* st = format->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            stream = st;
    }
    if (!stream)
        return false;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (format->streams[i] != stream)
            format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

HRESULT CAviFrameSource::Decoder::open(const std::string& file)
{
    path = file;
    if (!openDemuxer())
        return E_FAIL;
    width = stream->codecpar->width;
    height = std::abs(stream->codecpar->height);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide
        || std::int64_t{width} * height > kMaxPixels)
        return E_FAIL;
    timeBase = stream->time_base;
    if (timed) {
        if (!scanTimes())
            return E_FAIL;
        frameCount = times.Count();
        framesPerSecond = times.AverageRate();
        if (framesPerSecond > 0) // one frame, as the time-to-frame probes of AVI files take it
            timeBase = av_inv_q(av_d2q(framesPerSecond, 1 << 20));
    } else {
        frameCount = countFrames();
        // The container's rate; an AVI stream's time base is one frame where it states none.
        if (const AVRational rate = stream->avg_frame_rate; rate.num > 0 && rate.den > 0)
            framesPerSecond = av_q2d(rate);
        else if (timeBase.num > 0 && timeBase.den > 0)
            framesPerSecond = av_q2d(av_inv_q(timeBase));
        origin = findOrigin();
        findEmptyChunks();
    }
    std::size_t matrixSize = 0;
    const auto* matrix = reinterpret_cast<const std::int32_t*>(
        av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &matrixSize));
    turns = matrix && matrixSize >= 9 * sizeof(std::int32_t) ? QuarterTurnsClockwise(av_display_rotation_get(matrix)) : 0;
    shownWidth = turns % 2 ? height : width;
    shownHeight = turns % 2 ? width : height;
    // Read after the scan, which opens the demuxer again.
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(stream->codecpar->codec_id);
    intraOnly = descriptor && (descriptor->props & AV_CODEC_PROP_INTRA_ONLY);
    // A jump into a long group of pictures at HD decodes many frames before the four it shows.
    if (codecThreads == 0)
        codecThreads = !intraOnly && std::int64_t{width} * height >= kThreadedPixels
            ? static_cast<int>(std::min(common::UsableCores(), kMaxInteractiveThreads))
            : 1;
    openCodec();
    return S_OK;
}

int CAviFrameSource::Decoder::countFrames() const
{
    std::int64_t count = stream->nb_frames;
    if (count <= 0)
        count = avformat_index_get_entries_count(stream);
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (!ec)
        count = std::min<std::int64_t>(count, static_cast<std::int64_t>(bytes) / kMinChunkBytes);
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, INT_MAX - 1));
}

std::int64_t CAviFrameSource::Decoder::findOrigin() const
{
    // The demuxer numbers chunks from the stream header's start offset. An index that begins
    // later than 0 means such an offset, or empty chunks before the first picture; the length
    // the header gives tells which (the offset moves the last chunk by as much).
    const int entries = avformat_index_get_entries_count(stream);
    if (entries == 0)
        return 0;
    const std::int64_t first = avformat_index_get_entry(stream, 0)->timestamp;
    const std::int64_t last = avformat_index_get_entry(stream, entries - 1)->timestamp;
    if (stream->nb_frames <= 0)
        return first;
    return std::clamp<std::int64_t>(last + 1 - stream->nb_frames, 0, first);
}

bool CAviFrameSource::Decoder::scanTimes()
{
    std::vector<std::int64_t> ticks;
    struct Found {
        std::int64_t pts;
        std::int64_t dts;
    };
    std::vector<Found> keys;
    AVPacket* p = packet.get();
    while (av_read_frame(format, p) >= 0) {
        // Packets outside the edit list are decoded for their references but never shown.
        if (p->stream_index == stream->index && !(p->flags & AV_PKT_FLAG_DISCARD)) {
            const std::int64_t pts = p->pts != AV_NOPTS_VALUE ? p->pts : p->dts;
            if (pts != AV_NOPTS_VALUE) {
                ticks.push_back(pts);
                if (p->flags & AV_PKT_FLAG_KEY)
                    keys.push_back({pts, p->dts != AV_NOPTS_VALUE ? p->dts : pts});
            }
        }
        av_packet_unref(p);
    }
    times = CFrameTimes(std::move(ticks), timeBase.num, timeBase.den);
    for (const Found& k : keys)
        if (const int frame = times.FrameAt(k.pts); frame >= 0 && (keyframes.empty() || frame > keyframes.back().frame))
            keyframes.push_back({frame, k.dts});
    // Back to the start on a demuxer of its own: not every container seeks back to its first packet.
    avformat_close_input(&format);
    stream = nullptr;
    const bool wasTimed = timed;
    return openDemuxer() && timed == wasTimed && times.Count() > 0;
}

void CAviFrameSource::Decoder::findEmptyChunks()
{
    // The index lists the chunks that hold a picture; the numbers it skips are empty chunks.
    const int entries = avformat_index_get_entries_count(stream);
    std::int64_t previous = -1;
    for (int i = 0; i < entries; ++i) {
        const std::int64_t chunk = avformat_index_get_entry(stream, i)->timestamp - origin;
        if (chunk > previous + 1)
            emptyChunks.Add(previous + 1, chunk - 1);
        previous = std::max(previous, chunk);
    }
}

void CAviFrameSource::Decoder::openCodec()
{
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return;
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, stream->codecpar) < 0) {
        avcodec_free_context(&codec);
        return;
    }
    // Threads slow small pictures down and add output delay; a pass over HD video asks for
    // them when its workers are fewer than the cores.
    codec->thread_count = codecThreads;
    if (codecThreads > 1)
        codec->thread_type = FF_THREAD_FRAME;
    codec->max_pixels = kMaxPixels;
    codec->pkt_timebase = stream->time_base;
    if (avcodec_open2(codec, decoder, nullptr) < 0)
        avcodec_free_context(&codec);
}

bool CAviFrameSource::Decoder::mayReorder() const
{
    // Until a packet has been decoded the decoder has not seen the stream's headers yet.
    return !intraOnly && (packetsFed == 0 || codec->has_b_frames > 0);
}

std::int64_t CAviFrameSource::Decoder::keyframeAtOrBefore(std::int64_t packetIndex) const
{
    const int entry = av_index_search_timestamp(stream, packetIndex + origin, AVSEEK_FLAG_BACKWARD);
    if (entry < 0)
        return 0;
    const AVIndexEntry* e = avformat_index_get_entry(stream, entry);
    return e ? std::clamp<std::int64_t>(e->timestamp - origin, 0, packetIndex) : 0;
}

void CAviFrameSource::Decoder::startRun()
{
    ++seeks;
    avcodec_flush_buffers(codec);
    if (packetPending)
        av_packet_unref(packet.get());
    packetPending = false;
    run.clear();
    draining = false;
    positioned = true;
}

bool CAviFrameSource::Decoder::seekTo(std::int64_t key)
{
    startRun();
    fedUpTo = key - 1;
    calibrated = false;
    anchor = key;
    if (key > 0 && av_seek_frame(format, stream->index, key + origin, AVSEEK_FLAG_BACKWARD) >= 0)
        return true;
    // From the start every picture's number is its count; a failed seek lands there too.
    if (av_seek_frame(format, stream->index, origin, AVSEEK_FLAG_BACKWARD) < 0) {
        avformat_close_input(&format);
        stream = nullptr;
        if (!openDemuxer())
            return false;
    }
    fedUpTo = -1;
    calibrated = true;
    nextDisplay = 0;
    anchor = -1;
    return true;
}

Step CAviFrameSource::Decoder::readPicture(Picture& out)
{
    FramePtr frame(av_frame_alloc());
    for (int failures = 0;;) {
        const int received = avcodec_receive_frame(codec, frame.get());
        if (received == 0) {
            out.packet = frame->pts;
            out.damaged = frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT);
            out.display = -1;
            out.frame = std::move(frame);
            return Step::Picture;
        }
        if (received == AVERROR_EOF || (draining && received == AVERROR(EAGAIN)))
            return Step::End;
        if (received != AVERROR(EAGAIN)) {
            // That packet held no usable picture; the decoder asks for more next time. A decoder
            // that keeps failing without taking input ends the run.
            if (++failures > kMaxFailures)
                return Step::End;
            continue;
        }
        failures = 0;
        AVPacket* p = packet.get();
        int read = 0;
        if (packetPending)
            packetPending = false;
        else
            while ((read = av_read_frame(format, p)) >= 0 && p->stream_index != stream->index)
                av_packet_unref(p);
        if (read < 0) {
            draining = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (timed) {
            if (p->pts == AV_NOPTS_VALUE)
                p->pts = p->dts; // as the times were read
            fedDts = p->dts != AV_NOPTS_VALUE ? p->dts : p->pts;
        } else {
            const std::int64_t index = p->dts != AV_NOPTS_VALUE ? p->dts - origin : fedUpTo + 1;
            if (index > fedUpTo + 1 && fedUpTo >= -1)
                emptyChunks.Add(fedUpTo + 1, index - 1);
            p->pts = p->dts = index;
            fedUpTo = index;
        }
        ++packetsFed;
        avcodec_send_packet(codec, p); // a damaged packet is simply one without a picture
        av_packet_unref(p);
    }
}

const Picture* CAviFrameSource::Decoder::keep(Picture picture)
{
    run.push_back(std::move(picture));
    if (run.size() > (mayReorder() ? kKeptReordered : kKeptInOrder))
        run.pop_front();
    return &run.back();
}

const Picture* CAviFrameSource::Decoder::findKept(int display) const
{
    for (const Picture& p : run)
        if (p.display == display && p.frame)
            return &p;
    return nullptr;
}

bool CAviFrameSource::Decoder::peekIdr(std::int64_t key)
{
    AVPacket* p = packet.get();
    int read = 0;
    while ((read = av_read_frame(format, p)) >= 0 && p->stream_index != stream->index)
        av_packet_unref(p);
    if (read < 0)
        return false;
    packetPending = true;
    const std::int64_t index = p->dts != AV_NOPTS_VALUE ? p->dts - origin : fedUpTo + 1;
    const AVCodecParameters* par = stream->codecpar;
    // Length-prefixed NAL units announce themselves in the extradata (avcC); else start codes.
    const int lengthSize = par->extradata_size >= 7 && par->extradata[0] == 1 ? (par->extradata[4] & 3) + 1 : 0;
    return index == key && IsIdrAccessUnit(p->data, p->size, lengthSize);
}

std::int64_t CAviFrameSource::Decoder::shownChunk(std::int64_t frame) const
{
    return emptyChunks.ChunkOf(emptyChunks.PictureAt(frame));
}

HRESULT CAviFrameSource::Decoder::fetch(int asked, const Picture*& out)
{
    if (asked < 0 || asked >= frameCount || !stream)
        return AVIERR_FILEREAD;
    const std::int64_t picture = emptyChunks.PictureAt(asked);
    if (picture < 0)
        return AVIERR_FILEREAD; // empty chunks from the start: nothing to show
    // An empty chunk finds the picture before it here, still kept, and costs no decoding.
    if (const Picture* kept = positioned ? findKept(static_cast<int>(picture)) : nullptr) {
        out = kept;
        return kept->damaged ? AVIERR_FILEREAD : S_OK;
    }
    const HRESULT r = timed ? fetchTimed(asked, out) : mayReorder() ? fetchCounted(asked, out) : fetchInOrder(asked, out);
    if (pass && r == S_OK)
        for (Picture& p : run)
            if (p.display >= 0 && p.display < out->display)
                p.frame.reset(); // never asked for again: its buffers go back to the decoder
    if (r == S_OK && out->damaged)
        return AVIERR_FILEREAD;
    return r;
}

HRESULT CAviFrameSource::Decoder::fetchInOrder(int asked, const Picture*& out)
{
    const std::int64_t chunk = shownChunk(asked);
    const std::int64_t key = keyframeAtOrBefore(chunk);
    const std::int64_t shown = run.empty() ? fedUpTo : run.back().packet;
    if ((!positioned || chunk <= shown || key > fedUpTo + 1) && !seekTo(key))
        return AVIERR_FILEREAD;
    for (;;) {
        Picture picture;
        if (readPicture(picture) == Step::End) {
            positioned = false;
            return AVIERR_FILEREAD;
        }
        picture.display = static_cast<int>(emptyChunks.PictureAt(picture.packet));
        const Picture* kept = keep(std::move(picture));
        if (kept->packet == chunk) {
            out = kept;
            return S_OK;
        }
        if (kept->packet > chunk) {
            if (shownChunk(asked) != chunk)
                return fetch(asked, out); // it was an empty chunk the index did not tell
            return AVIERR_FILEREAD;       // its packet gave no picture
        }
    }
}

bool CAviFrameSource::Decoder::seekTimed(std::size_t keyframe)
{
    startRun();
    lastShown = -1;
    fedDts = INT64_MIN;
    // By its presentation time: MOV takes a decoding time for an earlier keyframe.
    if (keyframe > 0
        && av_seek_frame(format, stream->index, times.Ticks(keyframes[keyframe].frame), AVSEEK_FLAG_BACKWARD) >= 0)
        return true;
    avformat_close_input(&format);
    stream = nullptr;
    return openDemuxer();
}

HRESULT CAviFrameSource::Decoder::fetchTimed(int frame, const Picture*& out)
{
    const auto after = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                                        [](int f, const Keyframe& k) { return f < k.frame; });
    const std::size_t key = after == keyframes.begin() ? 0 : static_cast<std::size_t>(after - keyframes.begin() - 1);
    const bool readOn = positioned && frame > lastShown && !keyframes.empty() && keyframes[key].dts <= fedDts;
    if (!readOn && !seekTimed(key))
        return AVIERR_FILEREAD;
    // A demuxer may land past the keyframe asked for; then the run starts from the beginning.
    bool fromStart = readOn || key == 0;
    for (;;) {
        Picture picture;
        if (readPicture(picture) == Step::End) {
            positioned = false;
            return AVIERR_FILEREAD;
        }
        picture.display = times.FrameAt(picture.packet);
        if (picture.display < 0)
            continue; // a time not read before: not a frame of the stream
        if (lastShown < 0 && picture.display > frame && !fromStart) {
            fromStart = true;
            if (!seekTimed(0))
                return AVIERR_FILEREAD;
            continue;
        }
        lastShown = std::max(lastShown, picture.display);
        const Picture* kept = keep(std::move(picture));
        if (kept->display == frame) {
            out = kept;
            return S_OK;
        }
        if (kept->display > frame && findKept(frame) == nullptr && lastShown > frame + static_cast<int>(kKeptReordered))
            return AVIERR_FILEREAD; // its picture never came
    }
}

HRESULT CAviFrameSource::Decoder::fetchCounted(int asked, const Picture*& out)
{
    // Display numbers count pictures; a keyframe's is the count of pictures before its chunk
    // plus its leading pictures.
    const int frame = static_cast<int>(emptyChunks.PictureAt(asked));
    const auto picturesBefore = [this](std::int64_t chunk) { return static_cast<int>(emptyChunks.PictureAt(chunk)); };
    const std::int64_t key = keyframeAtOrBefore(emptyChunks.ChunkOf(frame));
    const bool readOn = positioned && calibrated && frame >= nextDisplay && key <= fedUpTo + 1;
    if (!readOn) {
        auto known = leadingPictures.find(key);
        bool sought = false;
        if (known == leadingPictures.end() && key > 0 && stream->codecpar->codec_id == AV_CODEC_ID_H264) {
            if (!seekTo(key))
                return AVIERR_FILEREAD;
            sought = anchor == key; // else the seek fell back to the start
            if (sought && peekIdr(key))
                known = leadingPictures.emplace(key, 0).first;
        }
        if (key == 0 || (known != leadingPictures.end() && frame >= picturesBefore(key) + known->second)) {
            if (!(sought && key > 0) && !seekTo(key))
                return AVIERR_FILEREAD;
            anchorLeading = key == 0 ? 0 : known->second;
        } else {
            // Decode into `key` from the keyframe before it to count its leading pictures.
            if (!seekTo(keyframeAtOrBefore(key - 1)))
                return AVIERR_FILEREAD;
            anchor = key;
            anchorLeading = -1;
        }
    }
    for (;;) {
        Picture picture;
        if (readPicture(picture) == Step::End) {
            positioned = false;
            return AVIERR_FILEREAD;
        }
        const std::int64_t packetIndex = picture.packet;
        const bool isKey = packetIndex > 0 && keyframeAtOrBefore(packetIndex) == packetIndex;
        if (isKey && !calibrated && packetIndex == anchor && anchorLeading >= 0) {
            // Straight after a seek: whatever came out before the keyframe has no references.
            calibrated = true;
            nextDisplay = picturesBefore(packetIndex) + anchorLeading;
        } else if (isKey && (calibrated || packetIndex == anchor)) {
            // Decoded with its references: the pictures just before the keyframe's own that come
            // from later packets are its leading pictures.
            int leading = 0;
            for (auto it = run.rbegin(); it != run.rend() && it->packet > packetIndex; ++it)
                ++leading;
            leadingPictures[packetIndex] = leading;
            if (!calibrated) {
                for (int k = 0; k < leading; ++k)
                    run.rbegin()[k].display = picturesBefore(packetIndex) + leading - 1 - k;
                calibrated = true;
                nextDisplay = picturesBefore(packetIndex) + leading;
            }
        }
        if (calibrated)
            picture.display = nextDisplay++;
        else if (fedUpTo > anchor + kAnchorWindow) {
            positioned = false;
            return AVIERR_FILEREAD; // the keyframe never came out
        }
        keep(std::move(picture));
        if (const Picture* found = calibrated ? findKept(frame) : nullptr) {
            out = found;
            return S_OK;
        }
        if (calibrated && nextDisplay > frame)
            return AVIERR_FILEREAD;
    }
}

HRESULT CAviFrameSource::Decoder::decode(int frame, CFrameImage* image, bool countColours,
                                         std::vector<std::uint8_t>* rows)
{
    const bool sequential = frame == lastAsked + 1 && !pass;
    if (sequential)
        readAhead.Wait(); // it holds this very frame
    else
        readAhead.Cancel();
    lastAsked = frame;
    const Picture* picture = nullptr;
    const HRESULT r = fetch(frame, picture);
    if (r != S_OK)
        return r;
    if (image && av_frame_ref(shown.get(), picture->frame.get()) < 0)
        return AVIERR_FILEREAD;
    if (sequential && readsAhead && frame + 1 < frameCount)
        readAhead.Start([this, next = frame + 1] {
            const Picture* ignored = nullptr;
            fetch(next, ignored);
        });
    if (image) {
        convert(*shown, *image, countColours, rows);
        av_frame_unref(shown.get());
    }
    return S_OK;
}

namespace {

// MJPEG decodes to the JPEG formats, which are the plain YUV formats at full range. Naming them
// that way gives the same pictures without swscale's warning for every decoder it opens.
AVPixelFormat PlainFormat(AVPixelFormat format, bool& fullRange)
{
    fullRange = true;
    switch (format) {
    case AV_PIX_FMT_YUVJ420P: return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: return AV_PIX_FMT_YUV411P;
    default: fullRange = false; return format;
    }
}

} // namespace

SwsContext* CAviFrameSource::Decoder::makeScaler(const AVFrame& frame, int rows) const
{
    bool fullRange = false;
    const AVPixelFormat source = PlainFormat(static_cast<AVPixelFormat>(frame.format), fullRange);
    const int outRows = rows == frame.height ? height : rows;
    SwsContext* made = sws_getContext(frame.width, rows, source, width, outRows, AV_PIX_FMT_BGRA, SWS_BILINEAR,
                                      nullptr, nullptr, nullptr);
    if (made && fullRange) {
        const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
        sws_setColorspaceDetails(made, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
    }
    return made;
}

void CAviFrameSource::Decoder::prepareScaler(const AVFrame& frame)
{
    // Made once per picture format: sws_getCachedContext would rebuild it for every JPEG
    // frame, because the scaler records full-range formats under their plain names.
    if (scaler && scalerSource[0] == frame.width && scalerSource[1] == frame.height
        && scalerSource[2] == frame.format)
        return;
    sws_freeContext(scaler);
    sws_freeContext(bandScaler);
    sws_freeContext(tailScaler);
    scaler = makeScaler(frame, frame.height);
    bandScaler = tailScaler = nullptr;
    bandsTried = bandsExact = false;
    redTest.reset();
    scalerSource[0] = frame.width;
    scalerSource[1] = frame.height;
    scalerSource[2] = frame.format;
}

void CAviFrameSource::Decoder::scaleBand(const AVFrame& frame, int first, int count, std::uint8_t* dst) const
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    const std::uint8_t* src[4] = {};
    for (int plane = 0; plane < 3; ++plane)
        src[plane] = frame.data[plane]
            + static_cast<std::ptrdiff_t>(plane == 0 ? first : first >> d->log2_chroma_h) * frame.linesize[plane];
    std::uint8_t* out[4] = {dst, nullptr, nullptr, nullptr};
    const int outStride[4] = {width * 4, 0, 0, 0};
    sws_scale(count == kBandRows ? bandScaler : tailScaler, src, frame.linesize, 0, count, out, outStride);
}

bool CAviFrameSource::Decoder::bandsUsable(const AVFrame& frame)
{
    if (!bandsTried) {
        bandsTried = true;
        // The same kind of picture gives the same answer in every decoder of the process.
        static std::mutex mutex;
        static std::map<std::tuple<int, int, int>, bool> known;
        const auto kind = std::make_tuple(frame.width, frame.height, frame.format);
        const bool candidate = scaler && frame.width == width && frame.height == height
            && IsPlanarYuv8(static_cast<AVPixelFormat>(frame.format));
        if (candidate) {
            bandScaler = makeScaler(frame, std::min(kBandRows, height));
            if (height % kBandRows != 0 && height > kBandRows)
                tailScaler = makeScaler(frame, height % kBandRows);
            int* inverse = nullptr;
            int* table = nullptr;
            int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
            if (bandScaler && (height % kBandRows == 0 || height < kBandRows || tailScaler)
                && sws_getColorspaceDetails(scaler, &inverse, &srcRange, &table, &dstRange, &brightness, &contrast,
                                            &saturation) >= 0) {
                if (height < kBandRows)
                    std::swap(bandScaler, tailScaler);
                // The tables hold limited-range chroma weights; full-range chroma steps are
                // 224/255 of them. Red − green = (crv + cgv)·V' + cgu·U'.
                const double scale = (srcRange ? 224.0 / 255.0 : 1.0) * (contrast / 65536.0) * (saturation / 65536.0);
                redWeights = {.u = static_cast<std::int64_t>(inverse[2] * scale),
                              .v = static_cast<std::int64_t>((inverse[0] + inverse[3]) * scale)};
                redTest.emplace(redWeights);
                std::lock_guard lock(mutex);
                const auto found = known.find(kind);
                bandsExact = found != known.end() ? found->second : known.emplace(kind, checkBands(frame)).first->second;
            }
        }
    }
    return bandsExact;
}

bool CAviFrameSource::Decoder::checkBands(const AVFrame& like)
{
    // A picture made to catch both ways of failing: luma random in every pixel, so a converter
    // that mixes rows differs at band edges; chroma constant over blocks of 8 × 8 pixels
    // (changing at band edges), mostly just either side of red = green; luma near the
    // extremes in some blocks, for clipping.
    FramePtr probe(av_frame_alloc());
    probe->format = like.format;
    probe->width = like.width;
    probe->height = like.height;
    if (av_frame_get_buffer(probe.get(), 0) < 0 || redTest->PassesAll())
        return false;
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(like.format));
    const int sx = d->log2_chroma_w;
    const int sy = d->log2_chroma_h;
    const int chromaWidth = AV_CEIL_RSHIFT(like.width, sx);
    const int chromaHeight = AV_CEIL_RSHIFT(like.height, sy);
    std::mt19937 random(1);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int by = 0; by < like.height; by += 8)
        for (int bx = 0; bx < like.width; bx += 8) {
            const int u = pick(0, 255);
            int v = pick(0, 255);
            if (pick(0, 3) != 0 && redWeights.v != 0) {
                const double target = pick(-12 * 16, 4 * 16) / 16.0 * 65536.0;
                const double vStep = (target - static_cast<double>(redWeights.u) * (u - 128)) / redWeights.v;
                v = std::clamp(128 + static_cast<int>(std::lround(vStep)), 0, 255);
            }
            const int extreme = pick(0, 5);
            const int lumaLow = extreme == 0 ? 225 : 0;
            const int lumaHigh = extreme == 1 ? 30 : 255;
            for (int y = by; y < std::min(by + 8, like.height); ++y)
                for (int x = bx; x < std::min(bx + 8, like.width); ++x)
                    probe->data[0][y * probe->linesize[0] + x] = static_cast<std::uint8_t>(pick(lumaLow, lumaHigh));
            for (int cy = by >> sy; cy < std::min((by + 8) >> sy, chromaHeight); ++cy)
                for (int cx = bx >> sx; cx < std::min((bx + 8) >> sx, chromaWidth); ++cx) {
                    probe->data[1][cy * probe->linesize[1] + cx] = static_cast<std::uint8_t>(u);
                    probe->data[2][cy * probe->linesize[2] + cx] = static_cast<std::uint8_t>(v);
                }
        }

    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    std::vector<std::uint8_t> whole(bytes + kScalerOverrun);
    std::vector<std::uint8_t> banded(bytes + kScalerOverrun);
    std::uint8_t* out[4] = {whole.data(), nullptr, nullptr, nullptr};
    const int outStride[4] = {width * 4, 0, 0, 0};
    sws_scale(scaler, probe->data, probe->linesize, 0, height, out, outStride);
    for (int first = 0; first < height; first += kBandRows)
        scaleBand(*probe, first, std::min(kBandRows, height - first), banded.data() + static_cast<std::size_t>(first) * width * 4);
    if (!std::equal(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(bytes), banded.begin()))
        return false;

    // Every red pixel has a sample that may be red among the chroma samples around its own.
    const auto sampleMayBeRed = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < chromaWidth && cy < chromaHeight
            && redTest->MayBeRed(probe->data[1][cy * probe->linesize[1] + cx], probe->data[2][cy * probe->linesize[2] + cx]);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = &whole[(static_cast<std::size_t>(y) * width + x) * 4];
            if (px[2] <= px[1])
                continue;
            bool covered = false;
            for (int dy = -1; dy <= 1 && !covered; ++dy)
                for (int dx = -1; dx <= 1 && !covered; ++dx)
                    covered = sampleMayBeRed((x >> sx) + dx, (y >> sy) + dy);
            if (!covered)
                return false;
        }
    return true;
}

void CAviFrameSource::Decoder::convertCandidateBands(const AVFrame& frame, CFrameImage& image,
                                                     std::vector<std::uint8_t>& rows, bool known)
{
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    mayBeRed.resize(static_cast<std::size_t>(height));
    redTest->MarkRows({.u = frame.data[1], .uStride = frame.linesize[1], .v = frame.data[2], .vStride = frame.linesize[2],
                       .width = AV_CEIL_RSHIFT(frame.width, d->log2_chroma_w),
                       .height = AV_CEIL_RSHIFT(frame.height, d->log2_chroma_h), .shiftY = d->log2_chroma_h},
                      height, mayBeRed.data());
    if (!known)
        rows.assign(static_cast<std::size_t>(height), 1); // unknown contents: clear every band not converted
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    bool overrun = false; // the band above was converted and may have written into this one
    for (int first = 0; first < height; first += kBandRows) {
        const int count = std::min(kBandRows, height - first);
        const auto from = mayBeRed.begin() + first;
        const auto flags = rows.begin() + first;
        std::uint8_t* dst = image.pixels.data() + first * rowBytes;
        const bool wanted = std::find(from, from + count, std::uint8_t{1}) != from + count;
        if (wanted) {
            scaleBand(frame, first, count, dst);
            ClearFourthBytes(dst, static_cast<std::size_t>(count) * width);
        } else if (overrun || std::find(flags, flags + count, std::uint8_t{1}) != flags + count) {
            std::fill_n(dst, count * rowBytes, 0);
        }
        std::fill(flags, flags + count, std::uint8_t{wanted});
        overrun = wanted;
    }
}

void CAviFrameSource::Decoder::convert(const AVFrame& frame, CFrameImage& image, bool countColours,
                                       std::vector<std::uint8_t>* rows)
{
    if (turns == 0) {
        convertUpright(frame, image, countColours, rows);
        return;
    }
    // Shown turned: converted whole as stored, then turned; the histograms stay as they are.
    convertUpright(frame, image, countColours, nullptr);
    upright.swap(image.pixels);
    image.pixels.resize(upright.size());
    TurnClockwise(upright.data(), width, height, turns, image.pixels.data());
    image.header.biWidth = shownWidth;
    image.header.biHeight = shownHeight;
    image.header.biSizeImage = static_cast<std::uint32_t>(((shownWidth * 3 + 3) & ~3) * shownHeight);
    if (rows)
        rows->assign(static_cast<std::size_t>(shownHeight), 1);
}

void CAviFrameSource::Decoder::convertUpright(const AVFrame& frame, CFrameImage& image, bool countColours,
                                              std::vector<std::uint8_t>* rows)
{
    prepareScaler(frame);
    const std::size_t n = static_cast<std::size_t>(width) * height;
    const bool known = rows && rows->size() == static_cast<std::size_t>(height) && image.pixels.size() == n * 4;
    image.pixels.reserve(n * 4 + kScalerOverrun);
    image.pixels.resize(n * 4);

    BitmapInfoHeader& h = image.header;
    h = {};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biSizeImage = static_cast<std::uint32_t>(((width * 3 + 3) & ~3) * height);

    if (rows && bandsUsable(frame)) {
        convertCandidateBands(frame, image, *rows, known);
        return;
    }
    if (!scaler) {
        std::fill(image.pixels.begin(), image.pixels.end(), 0);
    } else {
        std::uint8_t* dst[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
        const int dstStride[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, dst, dstStride);
    }
    if (rows)
        rows->assign(static_cast<std::size_t>(height), 1);
    if (!countColours) {
        ClearFourthBytes(image.pixels.data(), n);
        return;
    }
    ChannelCounts counts = {};
    CountAndClear(image.pixels.data(), n, counts);
    for (int c = 0; c < 3; ++c)
        std::copy(std::begin(counts[c]), std::end(counts[c]), image.histograms[c].begin());
}

CAviFrameSource::CAviFrameSource() = default;

CAviFrameSource::CAviFrameSource(const std::string& path)
{
    Open(path);
}

CAviFrameSource::~CAviFrameSource() = default;

HRESULT CAviFrameSource::Open(const std::string& path)
{
    return OpenDecoder(path, false, 0);
}

std::string CAviFrameSource::Decoder::streamsFound() const
{
    std::string found;
    for (unsigned i = 0; format && i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
        const std::string codec = par->codec_id != AV_CODEC_ID_NONE ? avcodec_get_name(par->codec_id)
                                                                    : av_fourcc_make_string(tag, par->codec_tag);
        const char* type = av_get_media_type_string(par->codec_type);
        found += (found.empty() ? "" : ", ") + codec + " " + (type ? type : "data");
    }
    return found;
}

HRESULT CAviFrameSource::OpenDecoder(const std::string& path, bool pass, unsigned threads)
{
    Close();
    auto decoder = std::make_unique<Decoder>();
    decoder->pass = pass;
    decoder->codecThreads = static_cast<int>(std::min(threads, 16u));
    const HRESULT opened = decoder->open(path);
    m_streamsFound = decoder->streamsFound();
    if (opened != S_OK)
        return E_FAIL;
    m_decoder = std::move(decoder);
    name = NameFromPath(path);
    return S_OK;
}

HRESULT CAviFrameSource::Close()
{
    m_decoder.reset();
    m_streamsFound.clear();
    return S_OK;
}

bool CAviFrameSource::HasFile()
{
    if (!m_decoder)
        return false;
    m_decoder->readAhead.Cancel();
    return m_decoder->format != nullptr;
}

bool CAviFrameSource::HasStream()
{
    if (!m_decoder)
        return false;
    m_decoder->readAhead.Cancel();
    return m_decoder->stream != nullptr;
}

int CAviFrameSource::SeekCount()
{
    if (!m_decoder)
        return 0;
    m_decoder->readAhead.Cancel();
    return m_decoder->seeks;
}

void CAviFrameSource::SetReadAhead(bool on)
{
    if (!m_decoder)
        return;
    m_decoder->readAhead.Cancel();
    m_decoder->readsAhead = on;
}

int CAviFrameSource::GetFrameCount() const
{
    return m_decoder ? m_decoder->frameCount : 0;
}

double CAviFrameSource::FramesPerSecond() const
{
    return m_decoder ? m_decoder->framesPerSecond : 0;
}

bool CAviFrameSource::RateVaries() const
{
    return m_decoder && m_decoder->timed && m_decoder->times.Varies();
}

double CAviFrameSource::FrameSeconds(int frame) const
{
    if (m_decoder && m_decoder->timed && frame >= 0 && frame < m_decoder->frameCount)
        return m_decoder->times.Seconds(frame);
    return CFrameSource::FrameSeconds(frame);
}

HRESULT CAviFrameSource::DecodeFrame(int frame, CFrameImage& image)
{
    if (!m_decoder || !m_decoder->codec)
        return AVIERR_NOCOMPRESSOR;
    return m_decoder->decode(frame, &image);
}

HRESULT CAviFrameSource::DecodePixels(int frame, CFrameImage& image)
{
    if (!m_decoder || !m_decoder->codec)
        return AVIERR_NOCOMPRESSOR;
    return m_decoder->decode(frame, &image, false);
}

HRESULT CAviFrameSource::DecodeCandidateRows(int frame, CFrameImage& image, std::vector<std::uint8_t>& rows)
{
    if (!m_decoder || !m_decoder->codec)
        return AVIERR_NOCOMPRESSOR;
    return m_decoder->decode(frame, &image, false, &rows);
}

std::unique_ptr<CFrameSource> CAviFrameSource::OpenForPass(unsigned threads) const
{
    if (!m_decoder)
        return nullptr;
    auto other = std::make_unique<CAviFrameSource>();
    if (other->OpenDecoder(m_decoder->path, true, threads) != S_OK)
        return nullptr;
    return other;
}

std::unique_ptr<CFrameSource> CAviFrameSource::OpenAnother() const
{
    if (!m_decoder)
        return nullptr;
    // One of several decoding side by side: threads of its own would only crowd the cores.
    auto other = std::make_unique<CAviFrameSource>();
    if (other->OpenDecoder(m_decoder->path, false, 1) != S_OK)
        return nullptr;
    return other;
}

std::vector<int> CAviFrameSource::KeyframePositions()
{
    std::vector<int> frames;
    if (!m_decoder)
        return frames;
    m_decoder->readAhead.Cancel();
    AVStream* stream = m_decoder->stream;
    if (!stream)
        return frames;
    if (m_decoder->timed) {
        for (const auto& k : m_decoder->keyframes)
            frames.push_back(k.frame);
        return frames;
    }
    // Index timestamps are chunk numbers (from the stream's start offset), which are frame
    // numbers up to B-frame reordering; good enough for where to start a decoder, as decoding
    // is frame-exact from anywhere.
    const int entries = avformat_index_get_entries_count(stream);
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* e = avformat_index_get_entry(stream, i);
        const std::int64_t frame = e ? e->timestamp - m_decoder->origin : -1;
        if (e && (e->flags & AVINDEX_KEYFRAME) && frame >= 0 && frame < m_decoder->frameCount
            && (frames.empty() || frame > frames.back()))
            frames.push_back(static_cast<int>(frame));
    }
    return frames;
}

std::string CAviFrameSource::StreamsFound() const
{
    return m_streamsFound;
}

FrameSourceFactory AviFrameSources()
{
    return [] { return std::make_unique<CAviFrameSource>(); };
}

HRESULT CAviFrameSource::ProbeFrame(int frame)
{
    if (!m_decoder || !m_decoder->codec)
        return AVIERR_NOCOMPRESSOR;
    return m_decoder->decode(frame, nullptr);
}

HRESULT CAviFrameSource::ProbeFrameAtTime(int ms)
{
    if (!m_decoder)
        return AVIERR_NOCOMPRESSOR;
    const std::int64_t frame = av_rescale_q_rnd(ms, AVRational{1, 1000}, m_decoder->timeBase,
                                                static_cast<AVRounding>(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    return ProbeFrame(static_cast<int>(std::clamp<std::int64_t>(frame, INT_MIN, INT_MAX)));
}

HRESULT CAviFrameSource::ProbeFrames(int first, int last, int step)
{
    const std::int64_t stride = std::max(step, 1);
    for (std::int64_t f = first; f <= last; f += stride)
        if (const HRESULT r = ProbeFrame(static_cast<int>(f)); r != S_OK)
            return r;
    return S_OK;
}

HRESULT CAviFrameSource::ProbeFramesByTime(int t0, int t1, int stepMs)
{
    if (!m_decoder)
        return AVIERR_NOCOMPRESSOR;
    const AVRational tb = m_decoder->timeBase;
    const auto toFrame = [tb](int ms) {
        return av_rescale_q_rnd(ms, AVRational{1, 1000}, tb, static_cast<AVRounding>(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX));
    };
    const std::int64_t s0 = std::clamp<std::int64_t>(toFrame(t0), INT_MIN, INT_MAX);
    const std::int64_t s1 = std::clamp<std::int64_t>(toFrame(t1), INT_MIN, INT_MAX);
    // Equal times name one frame: it is probed alone (the step formula would divide by zero).
    const std::int64_t step = t0 == t1 ? 1 : std::int64_t{stepMs} * (s0 - s1) / (std::int64_t{t0} - t1);
    return ProbeFrames(static_cast<int>(s0), static_cast<int>(s1),
                       static_cast<int>(std::clamp<std::int64_t>(step, 1, INT_MAX)));
}

HRESULT CAviFrameSource::ProbeAllFrames()
{
    if (!m_decoder)
        return AVIERR_NOCOMPRESSOR;
    // Frames 0 … count − 1; one past the end would fail every time.
    return ProbeFrames(0, m_decoder->frameCount - 1, 1);
}

} // namespace markora
