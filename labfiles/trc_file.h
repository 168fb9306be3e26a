#pragma once

#include "labfiles/lab_data.h"

#include "common/status.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace labfiles {

/// The text of a TRC marker file (tab-separated, CR LF): "PathFileType 4 (X/Y/Z) NAME", the
/// header keys and their values (Units "m"), "Frame# Time" with the marker names, the X1 Y1 Z1
/// … line, then one row per frame from Frame# 1 with the time in seconds, ending with a tab; a
/// gap is three empty cells. `data` must be in metres.
std::string FormatTrc(const LabData& data, std::string_view fileName);

/// Writes FormatTrc through a temporary file beside `path`, named in line 1 by its file name.
common::Status WriteTrcFile(const std::filesystem::path& path, const LabData& data);

/// Reads TRC text in m, mm or cm into metres; `source` names it in messages. Cells may be padded
/// with spaces; in the header lines a run of tabs is one separator, in the rows every tab ends
/// a cell; a row that ends early leaves its last markers as gaps. Refuses the whole file on any
/// damage: a missing header key, counts that disagree with the rows and names, a cell that is
/// not a number, a marker with only some of its coordinates, a row cut inside its line.
common::Outcome<LabData> ParseTrc(std::string_view text, std::string_view source);
common::Outcome<LabData> ReadTrcFile(const std::filesystem::path& path);

} // namespace labfiles
