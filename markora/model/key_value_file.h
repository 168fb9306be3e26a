#pragma once

#include "common/status.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace markora {

/// The settings kept beside a label file, one key=value a line. Every feature stores its own
/// keys and leaves the others as they are, so keys it does not know survive a save.
using KeyValues = std::map<std::string, std::string, std::less<>>;

/// The sidecar of label file `labelFile`: the same name with ".detect" added (NAME.sks.detect).
std::filesystem::path SidecarPath(const std::filesystem::path& labelFile);

/// Parses key=value lines (LF or CR LF; blank lines skipped; the value is everything after the
/// first "="). A line without "=", with an empty key or a carriage return inside it, or a key
/// given twice is a FormatError
/// naming `name` and the line; `values` is then left as it was.
common::Status ParseKeyValues(std::string_view text, const std::string& name, KeyValues& values);
/// The lines in key order, each ended by LF. Keys hold no "=", keys and values no line break:
/// std::invalid_argument otherwise.
std::string FormatKeyValues(const KeyValues& values);

/// Reads and parses a whole file; CannotOpen when it cannot be read.
common::Status ReadKeyValueFile(const std::filesystem::path& path, KeyValues& values);
/// Writes the file through a temporary file renamed over `path` once complete.
common::Status WriteKeyValueFile(const std::filesystem::path& path, const KeyValues& values);

/// Changes the sidecar of label file `labelFile` in one write: its keys (none when it is
/// missing; one that cannot be read is replaced) as `store` leaves them.
common::Status UpdateSidecar(const std::filesystem::path& labelFile, const std::function<void(KeyValues&)>& store);

/// Reads the sidecar of `labelFile` once and hands its keys to `load`; without a sidecar
/// nothing happens. A damaged sidecar, or a fault `load` answers (empty when none), is a
/// FormatError naming the file.
common::Status ReadSidecar(const std::filesystem::path& labelFile, const std::function<std::string(const KeyValues&)>& load);

} // namespace markora
