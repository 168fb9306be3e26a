#pragma once

#include "tools/aviwriter/avi_writer.h"
#include "tools/walkgen/walk_scene.h"

#include <filesystem>
#include <string>

namespace walkgen {

/// How the recordings are compressed: the sample's MJPEG keeps full-resolution chroma at the
/// best quality; the webcam-like MJPEG and the phone-like H.264 subsample chroma (4:2:0).
enum class Encoding { Raw, Mjpeg, Mjpeg420, Mpeg4, H264, Hevc };

/// The recordings' file as a phone or camera writes it: AVI unless told otherwise; MP4, MOV and
/// MKV may turn the picture (the scene is rendered as shown) and vary the frames' durations
/// (aviwriter::FrameTicks tells each frame's time).
struct FileKind {
    aviwriter::FileFormat format = aviwriter::FileFormat::Avi;
    int rotation = 0;
    bool variableRate = false;
};

/// Writes the sample pair into `folder`: walk1.avi and walk2.avi, the two cameras' recordings,
/// walk1_truth.csv and walk2_truth.csv, and the true gait events walk1_events.csv and
/// walk2_events.csv. Throws std::runtime_error naming the file on failure.
void WriteWalkPair(const std::filesystem::path& folder, const WalkSettings& settings, Encoding encoding,
                   const FileKind& kind = {});
/// The same with `codec` as the sample uses it (Mjpeg is Encoding::Mjpeg).
void WriteWalkPair(const std::filesystem::path& folder, const WalkSettings& settings, aviwriter::Codec codec);

/// The file names WriteWalkPair uses for camera 1 or 2 (the recording's extension by its format).
std::filesystem::path RecordingPath(const std::filesystem::path& folder, int camera,
                                    aviwriter::FileFormat format = aviwriter::FileFormat::Avi);
std::filesystem::path TruthPath(const std::filesystem::path& folder, int camera);
std::filesystem::path EventTruthPath(const std::filesystem::path& folder, int camera);

} // namespace walkgen
