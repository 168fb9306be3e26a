/*
 * Writes one stream's marker track as CSV text and reads such text back. Both directions share the
 * column suffixes below, which tie a marker's name to its columns. FormatCsv puts the pixel
 * columns of all markers first and the metre columns after them, in the same marker order.
 * ParseCsv takes the marker names from the x pixel columns, settles once for the whole file
 * whether to read metres or pixels, then reads row by row and stops at the first bad one.
 */
#include "labfiles/csv_file.h"

#include "labfiles/decimal_text.h"
#include "labfiles/text_lines.h"

#include "common/file_io.h"
#include "common/parse_number.h"

#include <charconv>
#include <cmath>

namespace labfiles {
namespace {

// The leading space belongs to the suffix: cutting the suffix off a header cell leaves exactly the
// marker's name.
constexpr std::string_view kPixelX = " x [px]", kPixelY = " y [px]", kMetreX = " X [m]", kMetreY = " Y [m]";

// The comma comes first, so a row has to begin with a cell written without this function. A
// missing value still gets its comma, which keeps the later cells in their columns.
void AppendCell(std::string& out, const std::optional<double>& value, int decimals)
{
    out += ',';
    if (value)
        AppendFixed(out, *value, decimals);
}

std::string Fail(std::string_view source, std::size_t line, const std::string& what)
{
    return std::string(source) + ": line " + std::to_string(line) + ": " + what;
}

/// Column of "NAME suffix" in the header, if any.
std::optional<std::size_t> ColumnOf(const std::vector<std::string_view>& header, const std::string& name, std::string_view suffix)
{
    // The search starts behind the frame and time columns. The size test makes the match exact:
    // without it the marker "A" would also match "A B x [px]". Of equal headers the first counts.
    for (std::size_t i = 2; i < header.size(); ++i)
        if (header[i].size() == name.size() + suffix.size() && header[i].starts_with(name) && header[i].ends_with(suffix))
            return i;
    return std::nullopt;
}

} // namespace

std::string FormatCsv(const LabData& pixels, const CsvPlacement& placement)
{
    const bool metres = placement.calibration.has_value();
    std::string out = "frame,time [s]";
    for (const std::string& name : pixels.markers)
        out += ',' + name + std::string(kPixelX) + ',' + name + std::string(kPixelY);
    if (metres)
        for (const std::string& name : pixels.markers)
            out += ',' + name + std::string(kMetreX) + ',' + name + std::string(kMetreY);
    out += "\r\n";
    for (std::size_t f = 0; f < pixels.frameCount; ++f) {
        // Room for the 20 digits of the largest 64-bit frame number.
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, placement.firstFrame + f).ptr);
        AppendCell(out, pixels.TimeOf(f), 6);
        for (std::size_t m = 0; m < pixels.markers.size(); ++m) {
            const auto& p = pixels.At(f, m);
            AppendCell(out, p ? std::optional(p->x) : std::nullopt, 3);
            AppendCell(out, p ? std::optional(p->y) : std::nullopt, 3);
        }
        if (metres)
            for (std::size_t m = 0; m < pixels.markers.size(); ++m) {
                const auto& p = pixels.At(f, m);
                // ToLab flips y: at an image height of 1080 and 0.004 metres per pixel, pixel row
                // 1000 becomes (1080 - 1000) * 0.004 = 0.32 m.
                const auto lab = p ? std::optional(placement.calibration->ToLab(p->x, p->y, placement.imageHeight)) : std::nullopt;
                AppendCell(out, lab ? std::optional(lab->x) : std::nullopt, 6);
                AppendCell(out, lab ? std::optional(lab->y) : std::nullopt, 6);
            }
        out += "\r\n";
    }
    return out;
}

common::Status WriteCsvFile(const std::filesystem::path& path, const LabData& pixels, const CsvPlacement& placement)
{
    return common::WriteFileAtomically(path, FormatCsv(pixels, placement));
}

common::Outcome<LabData> ParseCsv(std::string_view text, std::string_view source)
{
    TextLines lines(text);
    std::string_view line;
    std::vector<std::string_view> header, cells;
    if (!lines.Next(line) || lines.Unterminated())
        return {std::nullopt, {common::StatusCode::FormatError, Fail(source, 1, "the header row is missing")}};
    SplitCells(line, ',', header);
    if (header.size() < 2 || header[0] != "frame" || header[1] != "time [s]")
        return {std::nullopt, {common::StatusCode::FormatError, Fail(source, 1, "not a marker CSV: the header does not start with \"frame,time [s]\"")}};

    LabData data;
    // The order of the x pixel columns becomes the marker order of the data.
    for (std::size_t i = 2; i < header.size(); ++i)
        if (header[i].ends_with(kPixelX))
            data.markers.emplace_back(header[i].substr(0, header[i].size() - kPixelX.size()));
    struct Columns {
        std::size_t x, y;
    };
    std::vector<Columns> pixelColumns, metreColumns;
    for (const std::string& name : data.markers) {
        const auto x = ColumnOf(header, name, kPixelX), y = ColumnOf(header, name, kPixelY);
        // Only y is tested, because the name was cut from an x pixel column and that lookup must
        // succeed.
        if (!y)
            return {std::nullopt, {common::StatusCode::FormatError, Fail(source, 1, "the marker " + name + " has an x [px] column and no y [px] column")}};
        pixelColumns.push_back({*x, *y});
        const auto mx = ColumnOf(header, name, kMetreX), my = ColumnOf(header, name, kMetreY);
        if (mx && my)
            metreColumns.push_back({*mx, *my});
    }
    // A marker without both metre columns was skipped above, so metreColumns lines up with the
    // markers only when the counts agree. If three of four markers have metres, the whole file is
    // read as pixels, which keeps one unit for all samples.
    const bool metres = !data.markers.empty() && metreColumns.size() == data.markers.size();
    data.unit = metres ? LengthUnit::Metres : LengthUnit::Pixels;
    const auto& use = metres ? metreColumns : pixelColumns;

    // The first row sets firstTime and each later row overwrites lastTime.
    double firstTime = 0, lastTime = 0;
    while (lines.Next(line)) {
        const std::size_t n = lines.Number();
        if (lines.Unterminated())
            return {std::nullopt, {common::StatusCode::FormatError, Fail(source, n, "the file ends inside a row (no line end): it was cut short")}};
        SplitCells(line, ',', cells);
        if (cells.size() != header.size())
            return {std::nullopt, {common::StatusCode::FormatError, Fail(source, n, "the row has " + std::to_string(cells.size()) + " cells, the header "
                                   + std::to_string(header.size()))}};
        const auto time = common::ParseNumber<double>(cells[1]);
        // The frame number is checked but not kept; samples are numbered by their row.
        if (!common::ParseNumber<double>(cells[0]) || !time)
            return {std::nullopt, {common::StatusCode::FormatError, Fail(source, n, "frame and time must be numbers")}};
        (data.frameCount == 0 ? firstTime : lastTime) = *time;
        for (std::size_t m = 0; m < data.markers.size(); ++m) {
            const std::string_view xc = cells[use[m].x], yc = cells[use[m].y];
            // Two empty cells are a gap and still add an empty sample, so each row contributes one
            // entry per marker. A single empty cell goes on to the number parsing below.
            if (xc.empty() && yc.empty()) {
                data.samples.emplace_back();
                continue;
            }
            const auto x = common::ParseNumber<double>(xc), y = common::ParseNumber<double>(yc);
            if (!x || !y)
                return {std::nullopt, {common::StatusCode::FormatError, Fail(source, n, "the coordinates of marker " + data.markers[m]
                                       + " are not two numbers (or two empty cells)")}};
            data.samples.push_back(common::Point3<double>{*x, *y, 0});
        }
        ++data.frameCount;
    }
    // n rows span n - 1 intervals: 101 rows from 0 s to 1 s give 100 per second. Using the whole
    // span spreads the rounding of the written times over all intervals. Times that do not
    // increase leave the rate at its initial value.
    if (data.frameCount >= 2 && lastTime > firstTime)
        data.frameRate = static_cast<double>(data.frameCount - 1) / (lastTime - firstTime);
    return {std::move(data), {}};
}

common::Outcome<LabData> ReadCsvFile(const std::filesystem::path& path)
{
    return common::ParseFile(path, ParseCsv);
}

} // namespace labfiles
