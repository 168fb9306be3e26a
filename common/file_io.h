#pragma once

#include "common/status.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace common {

/// Reads a whole file into `bytes`; CannotOpen (naming the file and the system's reason) when
/// it cannot be opened or read.
Status ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

/// Writes `text` to a temporary file beside `path` and renames it over `path` once complete,
/// so a failed write never destroys the file that was there.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

} // namespace common
