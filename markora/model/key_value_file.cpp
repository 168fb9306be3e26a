/*
 * Turns key=value text into a sorted map and back, and keeps such a map in a file beside a label
 * file. Loading goes from the file's bytes to the line parser, which hands its map over only when
 * the whole text is good. An update is a read, a callback that edits the map and a write of the
 * whole map, so keys the callback leaves alone are carried over.
 */
#include "markora/model/key_value_file.h"

#include "common/file_io.h"
#include "markora/model/messages.h"

#include <stdexcept>
#include <system_error>

namespace markora {

std::filesystem::path SidecarPath(const std::filesystem::path& labelFile)
{
    std::filesystem::path sidecar = labelFile;
    sidecar += ".detect";
    return sidecar;
}

common::Status ParseKeyValues(std::string_view text, const std::string& name, KeyValues& values)
{
    KeyValues parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final LF the last line runs to the end of the text, and the empty view then
        // ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        const auto fault = [&](const char* what) {
            return common::Status{common::StatusCode::FormatError, kFileFormatError,
                               name + ", line " + std::to_string(lineNumber) + ": " + what};
        };
        // Only one CR was taken off the end, so "a=1\r\r\n" still holds one here and is refused.
        if (line.find('\r') != std::string_view::npos)
            return fault("carriage return inside the line");
        if (equals == std::string_view::npos)
            return fault("no key=value");
        if (equals == 0)
            return fault("no key before =");
        // The first "=" splits the line: "a=b=c" gives key "a" and value "b=c". emplace never
        // overwrites, so false means the key is already there.
        if (!parsed.emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))).second)
            return fault("key given twice");
    }
    values = std::move(parsed);
    return {};
}

std::string FormatKeyValues(const KeyValues& values)
{
    std::string text;
    for (const auto& [key, value] : values) {
        // A "=" is allowed in a value but not in a key, where the parser would split too early.
        if (key.empty() || key.find_first_of("=\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            throw std::invalid_argument("sidecar key or value cannot be written as one line: " + key);
        text += key + "=" + value + "\n";
    }
    return text;
}

common::Status ReadKeyValueFile(const std::filesystem::path& path, KeyValues& values)
{
    std::string bytes;
    const common::Status status = common::ReadFileBytes(path, bytes);
    if (!status.ok())
        return {common::StatusCode::CannotOpen, kCannotOpenFile, status.message};
    return ParseKeyValues(bytes, path.string(), values);
}

common::Status UpdateSidecar(const std::filesystem::path& labelFile, const std::function<void(KeyValues&)>& store)
{
    const std::filesystem::path path = SidecarPath(labelFile);
    KeyValues values;
    // The read's status is not looked at: a failed read leaves `values` empty, and `store` then
    // starts from no keys.
    if (std::error_code ec; std::filesystem::exists(path, ec))
        ReadKeyValueFile(path, values);
    store(values);
    return WriteKeyValueFile(path, values);
}

common::Status ReadSidecar(const std::filesystem::path& labelFile, const std::function<std::string(const KeyValues&)>& load)
{
    const std::filesystem::path path = SidecarPath(labelFile);
    // exists answers false on an error too, so a path that cannot be examined counts as having no
    // sidecar.
    if (std::error_code ec; !std::filesystem::exists(path, ec))
        return {};
    KeyValues values;
    if (const common::Status read = ReadKeyValueFile(path, values); !read)
        return read;
    if (const std::string fault = load(values); !fault.empty())
        return {common::StatusCode::FormatError, kFileFormatError, path.string() + ": " + fault};
    return {};
}

common::Status WriteKeyValueFile(const std::filesystem::path& path, const KeyValues& values)
{
    const common::Status status = common::WriteFileAtomically(path, FormatKeyValues(values));
    if (!status.ok())
        return {common::StatusCode::CannotWrite, kCannotWriteFile, status.message};
    return {};
}

} // namespace markora
