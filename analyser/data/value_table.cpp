/*
 * Builds the text of the value table for one gait: headers, column widths, one row per frame and
 * the two summary lines. Columns come in pairs, upper record then lower record, with the joint
 * slots first and the ur curves after them. The headers, widths and rows all rely on this order,
 * so a change to one must be made in the others.
 */
#include "analyser/data/value_table.h"

#include "analyser/data/number_format.h"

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

int ValueTableColumnWidth(int column)
{
    if (column < 0 || column >= kValueTableColumns)
        throw std::out_of_range("table column " + std::to_string(column) + " out of range");
    return column < 2 * kJointSlots ? 30 : 50;
}

std::vector<ValueTableRow> ValueTableRows(const GaitRecord& upper, const GaitRecord& lower)
{
    // The lower record sets the number of rows; the upper one must have as many frames.
    const std::size_t n = lower.FrameCount();
    std::vector<ValueTableRow> rows(n);
    for (std::size_t r = 0; r < n; ++r) {
        ValueTableRow& row = rows[r];
        for (int slot = 0; slot < kJointSlots; ++slot) {
            row[2 * slot] = FormatFixed(upper.JointSample(slot, r), 0);
            row[2 * slot + 1] = FormatFixed(lower.JointSample(slot, r), 0);
        }
        for (int k = 0; k < kUrCurves; ++k) {
            // With ten joint slots, ur curve 1 fills columns 22 and 23.
            const std::size_t column = 2 * kJointSlots + 2 * k;
            // An ur sample needs two frames, so row r shows the change from frame r - 1 to r. Row
            // 0 has none, and r - 1 would wrap around there.
            row[column] = r == 0 ? "--" : FormatFixed(upper.UrSample(k, r - 1), 2);
            row[column + 1] = r == 0 ? "--" : FormatFixed(lower.UrSample(k, r - 1), 2);
        }
    }
    return rows;
}

std::string FrameCountText(const GaitRecord& lower) { return "Počet snímkov = " + std::to_string(lower.FrameCount()); }

std::string FrameRateText(const GaitRecord& lower)
{
    return "Počet snímkov/s = " + std::to_string(lower.FramesPerSecond());
}

} // namespace analyser
