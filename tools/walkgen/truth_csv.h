#pragma once

#include "tools/walkgen/walk_scene.h"

#include <filesystem>
#include <string>

namespace walkgen {

/// Writes the truth of every frame of one recording as CSV: frame, the frame on recording 1's
/// clock, the five marker centres in pixels, the marked leg's hip, knee and ankle angles in
/// degrees, and 1 in the flash column for the frames of the flash. Returns an empty string on
/// success, otherwise what went wrong.
std::string WriteTruthCsv(const WalkScene& scene, int frames, const std::filesystem::path& path);

} // namespace walkgen
