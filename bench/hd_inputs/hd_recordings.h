#pragma once

#include "tools/aviwriter/avi_writer.h"

#include <filesystem>
#include <string>

namespace gait::bench {

/// A recording of the sample walk at a camera's size: camera 1's walk rendered at its own size
/// and scaled up, with its sensor noise, markers and flash.
struct HdRecording {
    std::string name;
    aviwriter::Codec codec = aviwriter::Codec::H264;
    int width = 1920;
    int height = 1080;
    int frames = 1500;
    int keyframeInterval = 250;
    int bFrames = 3;
    int framesPerSecond = 25;
    aviwriter::FileFormat format = aviwriter::FileFormat::Avi;
};

/// 1920 × 1080 H.264 4:2:0, one keyframe every 250 frames, 3 B-frames: a minute of phone video.
HdRecording FullHdH264();
/// 1280 × 720 MJPEG 4:2:0 (a webcam), 30 s.
HdRecording HdMjpeg();
/// 1280 × 720 H.264 as FullHdH264.
HdRecording HdH264();
/// 3840 × 2160 as a phone records it: H.264 or HEVC with B-frames, a keyframe a second, in an
/// MP4 or MOV file; `seconds` long.
HdRecording PhoneUhd(aviwriter::Codec codec, int framesPerSecond, aviwriter::FileFormat format, int seconds = 5);

/// The file of `recording` in the build folder's bench-data, written on first use (to a
/// temporary name, renamed when complete) and reused by later runs.
std::filesystem::path RecordingFile(const HdRecording& recording);

/// A recording made of `times` copies of `source`'s video packets one after the other (each copy
/// begins with a keyframe that needs nothing before it), beside `source`; made once.
std::filesystem::path RepeatedFile(const std::filesystem::path& source, int times);

/// `source`'s `pictures` pictures spread evenly over `frames` chunks at `framesPerSecond`, the
/// chunks between them empty (repeated frames, as a frame-rate conversion writes them), beside
/// `source`; made once.
std::filesystem::path SpreadFile(const std::filesystem::path& source, int pictures, int frames, int framesPerSecond);

} // namespace gait::bench
