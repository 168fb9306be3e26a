#pragma once

#include "common/status.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace common {

/// Reads a whole file into `bytes`; CannotOpen (naming the file and the system's reason) when
/// it cannot be opened or read.
Status ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

/// Writes `text` to a temporary file beside `path` and renames it over `path` once complete,
/// so a failed write never destroys the file that was there.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

/// Reads the whole file and hands its bytes, with its name for messages, to a parser of text
/// (`parse(bytes, source)` giving an Outcome); a file that cannot be read gives no value and
/// ReadFileBytes' status.
template <class Parse>
auto ParseFile(const std::filesystem::path& path, Parse parse) -> decltype(parse(std::string_view(), std::string_view()))
{
    std::string bytes;
    if (Status status = ReadFileBytes(path, bytes); !status.ok())
        return {std::nullopt, std::move(status)};
    return parse(bytes, path.string());
}

} // namespace common
