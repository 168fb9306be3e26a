#pragma once

#include "analyser/model/gait/leg_track.h"
#include "tools/walkgen/walk_scene.h"

#include <filesystem>
#include <string>

namespace walkgen {

/// The marked leg's true markers in frames first … first + frames − 1 of the scene (frames
/// before 0 or past the recording continue the walk), rounded to whole pixels as Markora's
/// blobs give them.
analyser::cycles::LegTrack TrueLegTrack(const WalkScene& scene, int first, int frames);

/// Writes the same frames as a joint-track file as Markora writes it (the leg in both halves).
/// An empty string on success, otherwise what went wrong.
std::string WriteTrueJointTrack(const WalkScene& scene, int first, int frames, const std::filesystem::path& path);

} // namespace walkgen
