#pragma once

#include "skelvio/model/status.h"

#include <filesystem>
#include <string_view>

namespace skelvio {

/// Writes `bytes` to a temporary file beside `path` and renames it over `path` only when it
/// is complete, so a failed save leaves the file that was there.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace skelvio
