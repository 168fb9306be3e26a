#pragma once

#include "common/point3.h"
#include "common/status.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace jointtrack {

/// A joint-track file with Skelvio's typing: unsigned rate and count, signed loops, float points.
struct SkelvioJointTrack {
    unsigned framesPerSecond = 0;
    unsigned frameCount = 0;  ///< as announced by the header
    int loops = 0;            ///< -1 means endless
    std::vector<common::Point3<float>> points;  ///< the point of frame f and slot j is element 10·f + j; complete frames only

    std::size_t FramesRead() const { return points.size() / 10; }
};

/// Parses the text of a joint-track file; `source` names it in messages.
/// A missing or malformed header refuses the file; a damaged body keeps the complete frames
/// before the damage and says how many of N were read.
common::Outcome<SkelvioJointTrack> ParseSkelvioJointTrack(std::string_view text, std::string_view source);

/// Reads and parses the file at `path` (see ParseSkelvioJointTrack).
common::Outcome<SkelvioJointTrack> ReadSkelvioJointTrack(const std::filesystem::path& path);

} // namespace jointtrack
