#pragma once

#include "analyser/model/gait_record.h"

#include <array>
#include <string>
#include <vector>

namespace analyser {

inline constexpr int kValueTableColumns = 28;
using ValueTableRow = std::array<std::string, kValueTableColumns>;

/// The 28 column headers of the table of values: per joint slot its .y and .z columns, then
/// per UR curve its .y and .z columns.
const ValueTableRow& ValueTableHeaders();

/// Decimals of a coordinate in metres: a tenth of a millimetre, the finest step lab systems
/// store (integer C3D data, TRC text).
inline constexpr int kMetreDecimals = 4;

/// Column width in pixels: 30 for the joint coordinates (0–19), 50 for the velocities (20–27);
/// coordinates in metres, which carry decimals, get 50 too.
int ValueTableColumnWidth(int column, bool metres = false);

/// Cell (row, column) of the table for one gait (see ValueTableRows); a row at or past the
/// frame count or a column outside 0–27 throws std::out_of_range.
std::string ValueTableCell(const GaitRecord& upper, const GaitRecord& lower, std::size_t row, int column);

/// The table for one gait: row r is frame r of `lower`'s frame count; coordinates without
/// decimals (in metres with kMetreDecimals), velocities with two, and "--" for the velocities of row 0. `upper` gives the .y
/// columns and `lower` the .z columns.
std::vector<ValueTableRow> ValueTableRows(const GaitRecord& upper, const GaitRecord& lower);

/// "Počet snímkov = N" with the lower record's frame count.
std::string FrameCountText(const GaitRecord& lower);
/// "Počet snímkov/s = F" with the lower record's frame rate.
std::string FrameRateText(const GaitRecord& lower);

} // namespace analyser
