#pragma once

#include "common/point3.h"
#include "common/status.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace jointtrack {

/// A joint-track file with Analyser's typing: integer header, double coordinates.
struct AnalyserJointTrack {
    int framesPerSecond = 0;
    int frameCount = 0;  ///< as announced by the header
    int loopCount = 0;   ///< read and not used by Analyser
    std::vector<common::Point3<double>> joints;  ///< joint j of frame f is element 10·f + j; complete frames only

    std::size_t FramesRead() const { return joints.size() / 10; }
    const common::Point3<double>& Joint(std::size_t frame, std::size_t slot) const { return joints.at(10 * frame + slot); }
};

/// Parses the text of a joint-track file; `source` names it in messages.
/// A missing or malformed header (or a negative frame count) refuses the file; a damaged body
/// keeps the complete frames before the damage and says how many of N were read.
common::Outcome<AnalyserJointTrack> ParseAnalyserJointTrack(std::string_view text, std::string_view source);

/// Reads and parses the file at `path` (see ParseAnalyserJointTrack).
common::Outcome<AnalyserJointTrack> ReadAnalyserJointTrack(const std::filesystem::path& path);

} // namespace jointtrack
