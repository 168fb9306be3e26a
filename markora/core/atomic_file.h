#pragma once

#include "markora/core/file_outcome.h"

#include <filesystem>
#include <string_view>

namespace markora {

/// The message of a file that could not be written.
inline constexpr char kCannotWrite[] = "File cannot be written";

/// Writes `bytes` to a new file beside `target` and renames it over `target` only when all of
/// it is on disk, so a failed save leaves the old file as it was. A failure comes back with
/// the code CannotWrite and the reason.
FileOutcome WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace markora
