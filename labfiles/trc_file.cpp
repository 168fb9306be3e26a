#include "labfiles/trc_file.h"

#include "labfiles/decimal_text.h"
#include "labfiles/text_lines.h"

#include "jointtrack/file_bytes.h"

#include <array>
#include <charconv>
#include <cmath>

namespace labfiles {
namespace {

constexpr std::array<std::string_view, 8> kHeaderKeys = {
    "DataRate", "CameraRate", "NumFrames", "NumMarkers", "Units", "OrigDataRate", "OrigDataStartFrame", "OrigNumFrames"};

void AppendShortest(std::string& out, double value)
{
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::optional<double> MetresPerUnit(std::string_view unit)
{
    if (unit == "m")
        return 1.0;
    if (unit == "mm")
        return 0.001;
    if (unit == "cm")
        return 0.01;
    return std::nullopt;
}

std::optional<std::size_t> ParseCount(std::string_view cell)
{
    std::size_t value = 0;
    const auto [next, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || ec != std::errc() || next != cell.data() + cell.size())
        return std::nullopt;
    return value;
}

class TrcParser {
public:
    TrcParser(std::string_view text, std::string_view source) : m_lines(text), m_source(source) {}

    LabOutcome Parse();

private:
    LabOutcome Fail(const std::string& what) const
    {
        return {std::nullopt, std::string(m_source) + ": line " + std::to_string(m_lines.Number()) + ": " + what};
    }
    bool NextHeaderLine(std::string_view& line)
    {
        return m_lines.Next(line) && !m_lines.Unterminated();
    }

    TextLines m_lines;
    std::string_view m_source;
    std::vector<std::string_view> m_cells;
};

LabOutcome TrcParser::Parse()
{
    std::string_view line;
    if (!NextHeaderLine(line) || !line.starts_with("PathFileType"))
        return Fail("not a TRC file: the first line does not start with PathFileType");

    if (!NextHeaderLine(line))
        return Fail("the line of header keys is missing");
    std::vector<std::string_view> keys;
    SplitCells(line, '\t', keys);
    if (!NextHeaderLine(line))
        return Fail("the line of header values is missing");
    SplitCells(line, '\t', m_cells);
    auto value = [&](std::string_view key) -> std::optional<std::string_view> {
        for (std::size_t i = 0; i < keys.size() && i < m_cells.size(); ++i)
            if (keys[i] == key)
                return m_cells[i];
        return std::nullopt;
    };
    const auto rateText = value("DataRate");
    const auto framesText = value("NumFrames");
    const auto markersText = value("NumMarkers");
    const auto unitsText = value("Units");
    if (!rateText || !framesText || !markersText || !unitsText)
        return Fail("the header needs DataRate, NumFrames, NumMarkers and Units with their values");
    const auto rate = ParseNumber(*rateText);
    if (!rate || *rate <= 0)
        return Fail("DataRate \"" + std::string(*rateText) + "\" is not a positive number");
    const auto frames = ParseCount(*framesText);
    const auto markerCount = ParseCount(*markersText);
    if (!frames || !markerCount)
        return Fail("NumFrames and NumMarkers must be whole numbers");
    const auto scale = MetresPerUnit(*unitsText);
    if (!scale)
        return Fail("Units \"" + std::string(*unitsText) + "\" is not m, mm or cm");

    if (!NextHeaderLine(line))
        return Fail("the line of marker names is missing");
    SplitCells(line, '\t', m_cells);
    if (m_cells.size() < 2 || m_cells[0] != "Frame#" || m_cells[1] != "Time")
        return Fail("the line of marker names does not start with Frame# and Time");
    LabData data;
    data.frameRate = *rate;
    data.unit = LengthUnit::Metres;
    for (std::size_t i = 2; i < m_cells.size(); ++i)
        if (!m_cells[i].empty())
            data.markers.emplace_back(m_cells[i]);
    if (data.markers.size() != *markerCount)
        return Fail("NumMarkers says " + std::to_string(*markerCount) + " markers, the line names "
                    + std::to_string(data.markers.size()));
    if (!NextHeaderLine(line))
        return Fail("the line of coordinate names (X1 Y1 Z1 ...) is missing");

    const std::size_t columns = 2 + 3 * data.markers.size();
    while (m_lines.Next(line)) {
        if (m_lines.Unterminated())
            return Fail("the file ends inside a row (no line end): it was cut short");
        if (line.empty())
            continue;
        SplitCells(line, '\t', m_cells);
        while (m_cells.size() > columns && m_cells.back().empty())
            m_cells.pop_back();
        if (m_cells.size() != columns)
            return Fail("the row has " + std::to_string(m_cells.size()) + " cells, " + std::to_string(columns)
                        + " expected (Frame#, Time and X Y Z of each marker)");
        if (!ParseCount(m_cells[0]) || !ParseNumber(m_cells[1]))
            return Fail("Frame# and Time must be numbers");
        for (std::size_t m = 0; m < data.markers.size(); ++m) {
            const std::string_view* xyz = &m_cells[2 + 3 * m];
            if (xyz[0].empty() && xyz[1].empty() && xyz[2].empty()) {
                data.samples.emplace_back();
                continue;
            }
            const auto x = ParseNumber(xyz[0]), y = ParseNumber(xyz[1]), z = ParseNumber(xyz[2]);
            if (!x || !y || !z)
                return Fail("the coordinates of marker " + data.markers[m] + " are not three numbers (or three empty cells)");
            data.samples.push_back(LabPoint{*x * *scale, *y * *scale, *z * *scale});
        }
        ++data.frameCount;
    }
    if (data.frameCount != *frames)
        return Fail("NumFrames says " + std::to_string(*frames) + " frames, the file holds " + std::to_string(data.frameCount));
    return {std::move(data), {}};
}

} // namespace

std::string FormatTrc(const LabData& data, std::string_view fileName)
{
    std::string out;
    out.reserve(64 * (data.markers.size() + 4) + data.frameCount * (16 + 30 * data.markers.size()));
    out += "PathFileType\t4\t(X/Y/Z)\t";
    out += fileName;
    out += "\r\n";
    for (std::size_t i = 0; i < kHeaderKeys.size(); ++i) {
        out += kHeaderKeys[i];
        out += i + 1 < kHeaderKeys.size() ? "\t" : "\r\n";
    }
    const std::string frames = std::to_string(data.frameCount);
    AppendShortest(out, data.frameRate);
    out += '\t';
    AppendShortest(out, data.frameRate);
    out += '\t' + frames + '\t' + std::to_string(data.markers.size()) + "\tm\t";
    AppendShortest(out, data.frameRate);
    out += "\t1\t" + frames + "\r\n";

    out += "Frame#\tTime";
    for (std::size_t m = 0; m < data.markers.size(); ++m)
        out += (m == 0 ? "\t" : "\t\t\t") + data.markers[m];
    out += "\r\n\t";
    for (std::size_t m = 1; m <= data.markers.size(); ++m) {
        const std::string n = std::to_string(m);
        out += "\tX" + n + "\tY" + n + "\tZ" + n;
    }
    out += "\r\n";

    for (std::size_t f = 0; f < data.frameCount; ++f) {
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, f + 1).ptr);
        out += '\t';
        AppendFixed(out, static_cast<double>(f) / data.frameRate, 6);
        for (std::size_t m = 0; m < data.markers.size(); ++m) {
            const auto& point = data.At(f, m);
            if (!point) {
                out += "\t\t\t";
                continue;
            }
            for (const double v : {point->x, point->y, point->z}) {
                out += '\t';
                AppendFixed(out, v, 6);
            }
        }
        out += "\r\n";
    }
    return out;
}

jointtrack::Status WriteTrcFile(const std::filesystem::path& path, const LabData& data)
{
    return jointtrack::WriteFileAtomically(path, FormatTrc(data, path.filename().string()));
}

LabOutcome ParseTrc(std::string_view text, std::string_view source)
{
    return TrcParser(text, source).Parse();
}

LabOutcome ReadTrcFile(const std::filesystem::path& path)
{
    std::string bytes;
    if (const auto status = jointtrack::ReadFileBytes(path, bytes); !status.ok())
        return {std::nullopt, status.message};
    return ParseTrc(bytes, path.string());
}

} // namespace labfiles
