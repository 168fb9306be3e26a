#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace aviwriter {

enum class Codec {
    RawBgr24, ///< uncompressed: pixels come back exactly
    Mjpeg,    ///< intra-only JPEG frames
    Mpeg4,    ///< MPEG-4 part 2
    H264,     ///< libx264
    Hevc,     ///< libx265
};

/// The file's container; AVI unless told otherwise.
enum class FileFormat { Avi, Mp4, Mov, Mkv };

/// What the file holds and how the video is compressed.
struct Options {
    Codec codec = Codec::RawBgr24;
    int width = 64;
    int height = 48;
    int framesPerSecond = 25;
    int mjpegQuality = 3;        ///< JPEG quantiser scale, 1 (best) … 31
    bool mjpegChroma444 = false; ///< full-resolution chroma instead of 4:2:0
    int bFrames = 0;             ///< MPEG-4 and H.264: B-frames between references
    int keyframeInterval = 12;   ///< MPEG-4 and H.264: frames from one keyframe to the next
    /// MPEG-4 and H.264: whether B-frames may reference the previous group of pictures;
    /// unset keeps the encoder's habit (MPEG-4 open, H.264 closed).
    std::optional<bool> closedGop = std::nullopt;
    int audioStreamsBefore = 0;  ///< silent PCM audio streams placed ahead of the video stream
    int encoderThreads = 1;      ///< threads of the encoder (0: as many as it likes)
    int h264Crf = 23;            ///< H.264: constant rate factor, 0 (lossless) … 51
    FileFormat format = FileFormat::Avi;
    /// MP4 and MOV: degrees (0, 90, 180, 270) a player turns the picture clockwise, as phones
    /// record portrait video.
    int rotation = 0;
    /// MP4, MOV and MKV: frames last unequally (see FrameTicks), on average 1 / framesPerSecond.
    bool variableRate = false;
};

/// When frame `frame` is shown, in ticks of 1 / (2 × framesPerSecond) s: two ticks a frame, and
/// with a variable rate blocks of five frames half a frame late in turn.
std::int64_t FrameTicks(const Options& options, std::int64_t frame);

/// Writes a recording (AVI unless Options::format says otherwise) frame by frame through
/// libavformat/libavcodec.
/// Construction and writes throw std::runtime_error with the file name on failure.
class AviWriter {
public:
    AviWriter(const std::filesystem::path& path, const Options& options);
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    /// One picture: width × height pixels, 3 bytes each (blue, green, red), top row first.
    void WriteFrame(std::span<const std::uint8_t> bgr);
    /// A dropped frame as capture programs write it: an empty chunk, which players show as the
    /// previous picture. With B-frames it follows the chunk of the picture written before it in
    /// decoding order, so it repeats that picture by count. AVI files only.
    void WriteRepeat();
    /// Flushes delayed frames and completes the index; the destructor does it when not called.
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// An AVI file holding one silent PCM audio stream and no video.
void WriteAudioOnlyAvi(const std::filesystem::path& path, double seconds);

} // namespace aviwriter
