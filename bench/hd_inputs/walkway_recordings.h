#pragma once

#include "tools/walkgen/walk_scene.h"

#include <filesystem>

namespace gait::bench {

/// A whole walkway pass of both cameras as a phone films it (H.264 at `settings.h264Crf`), in
/// the build folder's bench-data, written on first use (to a temporary folder, renamed when
/// complete) and reused by later runs. `settings.frames` is the whole pass.
std::filesystem::path WalkwayPairFolder(const walkgen::WalkSettings& settings);

/// The walkway's settings: `height`p (16:9), `fps`, markers of `colour`, H.264 crf 26.
walkgen::WalkSettings WalkwaySettings(int height, int fps, walkgen::MarkerColour colour);

} // namespace gait::bench
