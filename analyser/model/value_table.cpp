/*
 * Turns an upper and a lower gait record into a table of text. Columns come in pairs: column / 2
 * picks the joint slot or UR curve, and whether the column is even or odd picks the record.
 * ValueTableRows sizes the table by the lower record's frame count and fills it through
 * ValueTableCell, which does the range checks and the formatting.
 */
#include "analyser/model/value_table.h"

#include "common/format_fixed.h"

#include <stdexcept>

namespace analyser {

const ValueTableRow& ValueTableHeaders()
{
    static const ValueTableRow headers = {
        "ľ.bedrový.y", "ľ.bedrový.z", "ľ.koleno.y", "ľ.koleno.z", "ľ.členok.y", "ľ.členok.z",
        "ľ.päta.y", "ľ.päta.z", "ľ.prsty.y", "ľ.prsty.z",
        "p.bedrový.y", "p.bedrový.z", "p.koleno.y", "p.koleno.z", "p.členok.y", "p.členok.z",
        "p.päta.y", "p.päta.z", "p.prsty.y", "p.prsty.z",
        "ľUR-k-c-pr.y", "ľUR-k-c-pr.z", "ľUR-k-c-pa.y", "ľUR-k-c-pa.z",
        "pUR-k-c-pr.y", "pUR-k-c-pr.z", "pUR-k-c-pa.y", "pUR-k-c-pa.z",
    };
    return headers;
}

int ValueTableColumnWidth(int column, bool metres)
{
    if (column < 0 || column >= kValueTableColumns)
        throw std::out_of_range("table column " + std::to_string(column) + " out of range");
    return column < 2 * kJointSlots && !metres ? 30 : 50;
}

std::string ValueTableCell(const GaitRecord& upper, const GaitRecord& lower, std::size_t row, int column)
{
    if (row >= lower.FrameCount())
        throw std::out_of_range("table row " + std::to_string(row) + " of " + std::to_string(lower.FrameCount()));
    // Called for its range check alone: it throws for a column outside 0–27, and the width is
    // dropped.
    ValueTableColumnWidth(column);
    // Even columns come from the upper record (.y), odd ones from the lower record (.z).
    const GaitRecord& record = column % 2 == 0 ? upper : lower;
    // Column 7 gives item 3, a joint slot; column 23 gives item 11, which is UR curve 1 of the
    // lower record.
    const int item = column / 2;
    if (item < kJointSlots)
        return common::FormatFixed(record.JointSample(item, row), record.InMetres() ? kMetreDecimals : 0);
    if (row == 0)
        return "--";  // no velocity before the first frame
    // UR samples run one behind the rows, so row 1 shows sample 0. Row 0 has already returned, so
    // the unsigned row - 1 cannot wrap around.
    return common::FormatFixed(record.UrSample(item - kJointSlots, row - 1), 2);
}

std::vector<ValueTableRow> ValueTableRows(const GaitRecord& upper, const GaitRecord& lower)
{
    std::vector<ValueTableRow> rows(lower.FrameCount());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kValueTableColumns; ++c)
            rows[r][static_cast<std::size_t>(c)] = ValueTableCell(upper, lower, r, c);
    return rows;
}

std::string FrameCountText(const GaitRecord& lower) { return "Počet snímkov = " + std::to_string(lower.FrameCount()); }

std::string FrameRateText(const GaitRecord& lower)
{
    return "Počet snímkov/s = " + std::to_string(lower.FramesPerSecond());
}

} // namespace analyser
