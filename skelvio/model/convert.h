#pragma once

#include "common/status.h"

#include <filesystem>

namespace skelvio {

/// Builds the animation of a joint-track file and saves it as ".ska", without a window.
/// Ok: written. Incomplete: written from the frames before damage in the input (the message
/// says which). Anything else: nothing written, the message says why.
common::Status ConvertJointTracks(const std::filesystem::path& input, const std::filesystem::path& output);

} // namespace skelvio
