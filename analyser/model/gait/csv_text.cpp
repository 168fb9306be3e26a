/*
 * Splits CSV text into rows of cells with one pass over the characters, then reads single cells as
 * numbers. The quoted flag decides whether a comma or line end separates or belongs to the cell.
 * ReadCsvFile hands ParseCsvText to the common file reader, and callers pass the resulting cells
 * to CellNumber.
 */
#include "analyser/model/gait/csv_text.h"

#include "common/file_io.h"
#include "common/parse_number.h"

#include <cmath>

namespace analyser::cycles {

common::Outcome<TextTable> ParseCsvText(std::string_view text, std::string_view source)
{
    TextTable rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, rowHasText = false;
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else if (c == '"')
                quoted = false;
            else
                cell += c;
            // A line end inside quotes stays in the cell and still counts, so the line named in
            // the message keeps pace with the text.
            line += c == '\n';
            continue;
        }
        if (c == '"') {
            quoted = rowHasText = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            rowHasText = true;
        } else if (c == '\n' || c == '\r') {
            // CR ends the row; the LF after it finds nothing pending and adds no row. The flag
            // keeps rows whose last cell is empty: "a," gives two cells.
            if (rowHasText || !cell.empty()) {
                row.push_back(std::move(cell));
                rows.push_back(std::move(row));
            }
            row.clear();
            cell.clear();
            rowHasText = false;
            line += c == '\n';
        } else {
            cell += c;
        }
    }
    if (quoted)
        return {std::nullopt, {common::StatusCode::FormatError, std::string(source) + ": line " + std::to_string(line) + ": a quote is never closed"}};
    // The last row may lack a line end.
    if (rowHasText || !cell.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return {std::move(rows), {}};
}

common::Outcome<TextTable> ReadCsvFile(const std::filesystem::path& path) { return common::ParseFile(path, ParseCsvText); }

std::optional<double> CellNumber(const std::string& cell, const std::string& where, std::string& problem)
{
    if (cell.empty() || cell == "n/a")
        return std::nullopt;
    const std::optional<double> value = common::ParseNumber<double>(cell);
    if (!value || !std::isfinite(*value)) {
        // Keeps the first message, so a caller can read many cells and check once.
        if (problem.empty())
            problem = where + ": \"" + cell + "\" is not a number";
        return std::nullopt;
    }
    return value;
}

} // namespace analyser::cycles
