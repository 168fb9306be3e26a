#pragma once

#include "analyser/model/gait/gait_tables.h"

#include "common/status.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace analyser::cycles {

/// The rows of a CSV text as the tables are written (cells split at commas, a quoted cell may
/// hold commas and doubled quotes; LF or CR LF line ends; empty lines skipped). An unclosed
/// quote is refused, naming `source` and the line.
common::Outcome<TextTable> ParseCsvText(std::string_view text, std::string_view source);

/// ParseCsvText of a whole file.
common::Outcome<TextTable> ReadCsvFile(const std::filesystem::path& path);

/// A cell as a number: "n/a" (or an empty cell) is no value; anything else that is not a finite
/// number gives a message naming the place, in `problem`.
std::optional<double> CellNumber(const std::string& cell, const std::string& where, std::string& problem);

} // namespace analyser::cycles
