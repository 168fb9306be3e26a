#pragma once

#include "tools/walkgen/walk_scene.h"

#include <filesystem>
#include <string>

namespace walkgen {

/// Writes the truth of every frame of one recording as CSV: frame, the frame on recording 1's
/// clock, the five marker centres in pixels, the marked leg's hip, knee and ankle angles in
/// degrees, and 1 in the flash column for the frames of the flash; the walkway's adds whether
/// each of the five can be seen (1, or 0 when outside the picture or covered) and the other
/// leg's heel marker with its own. Returns an empty string on success, otherwise what went wrong.
std::string WriteTruthCsv(const WalkScene& scene, int frames, const std::filesystem::path& path);

} // namespace walkgen
