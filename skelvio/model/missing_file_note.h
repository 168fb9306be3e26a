#pragma once

#include <filesystem>
#include <string>

namespace skelvio {

/// For the message about a file that could not be read: ": the file does not exist" when that
/// is why, otherwise empty.
std::string MissingFileNote(const std::filesystem::path& path);

} // namespace skelvio
