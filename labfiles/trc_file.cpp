#include "labfiles/trc_file.h"

#include "labfiles/decimal_text.h"
#include "labfiles/text_lines.h"

#include "common/file_io.h"
#include "common/parallel_chunks.h"
#include "common/parse_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace labfiles {
namespace {

constexpr std::size_t kFramesPerChunk = 8192, kBytesPerChunk = 1 << 20, kMaxChunks = 8;

/// Frame numbers and counts are bare digits.
constexpr common::NumberSyntax kCount{.plusSign = false};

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

/// One chunk of lines: where it lies, how many rows it holds, or its first damage and the line
/// of it within the chunk.
struct RowChunk {
    std::size_t start = 0;  ///< offset of the chunk in the body
    std::size_t end = 0;
    std::size_t frames = 0;
    std::string error;
    std::size_t errorLine = 0;  ///< 1-based within the chunk
};

/// The cells of a row, each without its padding spaces: every tab ends a cell, so a run of
/// tabs holds empty cells (the gaps), as the modelling tools' readers take a row.
void SplitRow(std::string_view line, std::vector<std::string_view>& cells)
{
    SplitCells(line, '\t', cells);
    for (std::string_view& cell : cells)
        cell = TrimSpaces(cell);
}

/// The cells of a header line, each without its padding spaces: a run of tabs is one
/// separator there, as the format's readers take those lines.
void SplitHeaderLine(std::string_view line, std::vector<std::string_view>& cells)
{
    SplitRow(line, cells);
    std::erase_if(cells, [](std::string_view cell) { return cell.empty(); });
}

/// The rows of `text`: its lines that are not blank.
std::size_t CountRows(std::string_view text)
{
    TextLines lines(text);
    std::size_t rows = 0;
    for (std::string_view line; lines.Next(line);)
        rows += !line.empty();
    return rows;
}

/// Parses the rows of `text` into `samples`, which has room for all of them.
void ParseRows(std::string_view text, const std::vector<std::string>& markers, double scale, RowChunk& out,
               LabSample* samples)
{
    TextLines lines(text);
    std::string_view line;
    std::vector<std::string_view> cells;
    const std::size_t columns = 2 + 3 * markers.size();
    auto fail = [&](std::string what) {
        out.error = std::move(what);
        out.errorLine = lines.Number();
    };
    while (lines.Next(line)) {
        if (lines.Unterminated())
            return fail("the file ends inside a row (no line end): it was cut short");
        if (line.empty())
            continue;
        SplitRow(line, cells);
        while (cells.size() > columns && cells.back().empty())
            cells.pop_back();
        if (cells.size() > columns || cells.size() < 2)
            return fail("the row has " + std::to_string(cells.size()) + " cells, " + std::to_string(columns)
                        + " expected (Frame#, Time and X Y Z of each marker)");
        // A row that ends early leaves its last markers as gaps.
        cells.resize(columns);
        if (!common::ParseNumber<std::size_t>(cells[0], kCount) || !common::ParseNumber<double>(cells[1]))
            return fail("Frame# and Time must be numbers");
        for (std::size_t m = 0; m < markers.size(); ++m) {
            const std::string_view* xyz = &cells[2 + 3 * m];
            if (xyz[0].empty() && xyz[1].empty() && xyz[2].empty()) {
                *samples++ = std::nullopt;
                continue;
            }
            const auto x = common::ParseNumber<double>(xyz[0]), y = common::ParseNumber<double>(xyz[1]), z = common::ParseNumber<double>(xyz[2]);
            if (!x || !y || !z)
                return fail("the coordinates of marker " + markers[m] + " are not three numbers (or three empty cells)");
            *samples++ = common::Point3<double>{*x * scale, *y * scale, *z * scale};
        }
    }
}

/// The first damage among a body's rows: where its chunk starts in the body, its line within the
/// chunk, and what is wrong.
struct RowDamage {
    std::size_t chunkStart = 0;
    std::size_t line = 0;
    std::string what;
};

/// Parses the whole lines of `body` and appends their rows to data.samples, a chunk of lines per
/// core: counted first, so that each chunk parses straight into its part of the table. Adds the
/// rows to `rows`; the first damage, if any, after which the table is not to be used.
std::optional<RowDamage> AppendRows(std::string_view body, double scale, LabData& data, std::size_t& rows)
{
    const std::size_t chunks = common::ChunkCount(body.size(), kBytesPerChunk, kMaxChunks);
    std::vector<RowChunk> parts(chunks);
    common::ForEachChunk(body.size(), kBytesPerChunk, kMaxChunks, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        // A chunk holds the lines that start inside it.
        auto lineStart = [&](std::size_t at) -> std::size_t {
            if (at == 0)
                return 0;
            const std::size_t nl = body.find('\n', at - 1);
            return nl == std::string_view::npos ? body.size() : nl + 1;
        };
        RowChunk& part = parts[chunk];
        part.start = lineStart(begin);
        part.end = lineStart(end);
        part.frames = CountRows(body.substr(part.start, part.end - part.start));
    });
    std::size_t total = 0;
    for (const RowChunk& part : parts)
        total += part.frames;
    const std::size_t first = data.samples.size();
    data.samples.resize(first + total * data.markers.size());
    common::ForEachChunk(parts.size(), 1, parts.size(), [&](std::size_t, std::size_t begin, std::size_t end) {
        std::size_t row = 0;
        for (std::size_t c = 0; c < begin; ++c)
            row += parts[c].frames;
        for (std::size_t c = begin; c < end; ++c) {
            RowChunk& part = parts[c];
            ParseRows(body.substr(part.start, part.end - part.start), data.markers, scale, part,
                      data.samples.data() + first + row * data.markers.size());
            row += part.frames;
        }
    });
    rows += total;
    for (const RowChunk& part : parts)
        if (!part.error.empty())
            return RowDamage{part.start, part.errorLine, part.error};
    return std::nullopt;
}

/// What the five header lines say: the markers and rate (in `data`, no samples yet), the unit's
/// scale to metres, the frames announced and where the rows begin.
struct TrcHeader {
    LabData data;
    double scale = 1;
    std::size_t frames = 0;
    std::size_t bodyOffset = 0;
};

class TrcParser {
public:
    TrcParser(std::string_view text, std::string_view source)
        : m_text(text), m_lines(text), m_source(source.empty() ? "the TRC text" : source)
    {
    }

    common::Outcome<TrcHeader> ParseHeader();
    common::Outcome<LabData> Parse();

private:
    common::Outcome<TrcHeader> Fail(const std::string& what) const
    {
        return {std::nullopt, {common::StatusCode::FormatError, std::string(m_source) + ": line " + std::to_string(m_lines.Number()) + ": " + what}};
    }
    bool NextHeaderLine(std::string_view& line)
    {
        return m_lines.Next(line) && !m_lines.Unterminated();
    }

    std::string_view m_text;
    TextLines m_lines;
    std::string_view m_source;
    std::vector<std::string_view> m_cells;
};

common::Outcome<TrcHeader> TrcParser::ParseHeader()
{
    std::string_view line;
    if (!NextHeaderLine(line) || !line.starts_with("PathFileType"))
        return Fail("not a TRC file: the first line does not start with PathFileType");

    if (!NextHeaderLine(line))
        return Fail("the line of header keys is missing");
    std::vector<std::string_view> keys;
    SplitHeaderLine(line, keys);
    if (!NextHeaderLine(line))
        return Fail("the line of header values is missing");
    SplitHeaderLine(line, m_cells);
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
    const auto rate = common::ParseNumber<double>(*rateText);
    if (!rate || *rate <= 0)
        return Fail("DataRate \"" + std::string(*rateText) + "\" is not a positive number");
    const auto frames = common::ParseNumber<std::size_t>(*framesText, kCount);
    const auto markerCount = common::ParseNumber<std::size_t>(*markersText, kCount);
    if (!frames || !markerCount)
        return Fail("NumFrames and NumMarkers must be whole numbers");
    const auto scale = MetresPerUnit(*unitsText);
    if (!scale)
        return Fail("Units \"" + std::string(*unitsText) + "\" is not m, mm or cm");

    if (!NextHeaderLine(line))
        return Fail("the line of marker names is missing");
    SplitHeaderLine(line, m_cells);
    if (m_cells.size() < 2 || m_cells[0] != "Frame#" || m_cells[1] != "Time")
        return Fail("the line of marker names does not start with Frame# and Time");
    LabData data;
    data.frameRate = *rate;
    data.unit = LengthUnit::Metres;
    for (std::size_t i = 2; i < m_cells.size(); ++i)
        data.markers.emplace_back(m_cells[i]);
    if (data.markers.size() != *markerCount)
        return Fail("NumMarkers says " + std::to_string(*markerCount) + " markers, the line names "
                    + std::to_string(data.markers.size()));
    if (!NextHeaderLine(line))
        return Fail("the line of coordinate names (X1 Y1 Z1 ...) is missing");

    return {TrcHeader{std::move(data), *scale, *frames, m_lines.Offset()}, {}};
}

common::Outcome<LabData> TrcParser::Parse()
{
    common::Outcome<TrcHeader> header = ParseHeader();
    if (!header.value)
        return {std::nullopt, std::move(header.status)};
    LabData& data = header.value->data;
    const std::string_view body = m_text.substr(header.value->bodyOffset);
    // Line numbers are counted only for a message.
    auto lineOf = [&](std::size_t bodyOffset, std::size_t localLine) {
        return m_lines.Number() + static_cast<std::size_t>(std::count(body.begin(), body.begin() + static_cast<long>(bodyOffset), '\n'))
             + localLine;
    };
    std::size_t total = 0;
    if (const std::optional<RowDamage> damage = AppendRows(body, header.value->scale, data, total))
        return {std::nullopt, {common::StatusCode::FormatError, std::string(m_source) + ": line " + std::to_string(lineOf(damage->chunkStart, damage->line)) + ": "
                               + damage->what}};
    if (total != header.value->frames)
        return {std::nullopt, {common::StatusCode::FormatError, std::string(m_source) + ": line " + std::to_string(lineOf(body.size(), 0)) + ": NumFrames says "
                               + std::to_string(header.value->frames) + " frames, the file holds " + std::to_string(total)}};
    data.frameCount = total;
    return {std::move(data), {}};
}

} // namespace

std::string FormatTrc(const LabData& data, std::string_view fileName)
{
    std::string out;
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

    // Rows go straight into a string that always has room for the longest possible row; a
    // long file is formatted a chunk of frames per core.
    const std::size_t rowMax = 32 + kMaxFixedChars * (1 + 3 * data.markers.size());
    const std::size_t chunks = common::ChunkCount(data.frameCount, kFramesPerChunk, kMaxChunks);
    std::vector<std::string> parts(chunks);
    common::ForEachChunk(data.frameCount, kFramesPerChunk, kMaxChunks, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        std::string& part = parts[chunk];
        part.resize((end - begin) * (16 + 12 * 3 * data.markers.size()) + rowMax);
        std::size_t used = 0;
        for (std::size_t f = begin; f < end; ++f) {
            if (part.size() < used + rowMax)
                part.resize(std::max(2 * part.size(), used + rowMax));
            char* p = part.data() + used;
            p = std::to_chars(p, p + 24, f + 1).ptr;
            *p++ = '\t';
            p = WriteFixed(p, data.TimeOf(f), 6);
            for (std::size_t m = 0; m < data.markers.size(); ++m) {
                const auto& point = data.At(f, m);
                if (!point) {
                    std::memcpy(p, "\t\t\t", 3);
                    p += 3;
                    continue;
                }
                for (const double v : {point->x, point->y, point->z}) {
                    *p++ = '\t';
                    p = WriteFixed(p, v, 6);
                }
            }
            // Every row ends with a tab, as the modelling tools' writer ends them: their reader
            // refuses a row whose last marker is a gap otherwise.
            std::memcpy(p, "\t\r\n", 3);
            used = static_cast<std::size_t>(p + 3 - part.data());
        }
        part.resize(used);
    });
    std::size_t total = out.size();
    for (const std::string& part : parts)
        total += part.size();
    out.reserve(total);
    for (const std::string& part : parts)
        out += part;
    return out;
}

common::Status WriteTrcFile(const std::filesystem::path& path, const LabData& data)
{
    return common::WriteFileAtomically(path, FormatTrc(data, path.filename().string()));
}

common::Outcome<LabData> ParseTrc(std::string_view text, std::string_view source)
{
    return TrcParser(text, source).Parse();
}

namespace {

/// A long file read a piece at a time: the rows of each piece are parsed while it is in the
/// cache, and the whole file is never held. Nothing when the file is short, or anything is off
/// (a damage, a read error, a file that changes): the whole file is then parsed, which gives
/// the message.
std::optional<common::Outcome<LabData>> ReadTrcInPieces(const std::filesystem::path& path)
{
    constexpr std::size_t kPiece = 8 << 20;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < 2 * kPiece)
        return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return std::nullopt;
    std::string buffer(kPiece, '\0');
    std::size_t filled = std::fread(buffer.data(), 1, buffer.size(), file.get());
    common::Outcome<TrcHeader> header = TrcParser(std::string_view(buffer.data(), filled), path.string()).ParseHeader();
    if (!header.value)
        return std::nullopt;
    LabData& data = header.value->data;
    // Room for the rows the file can hold at most (a row has at least a tab a cell and a line
    // end), never more than the header announces.
    const std::size_t markers = data.markers.size();
    const std::size_t mostRows = static_cast<std::size_t>(size) / (3 * markers + 3) + 1;
    data.samples.reserve(std::min<std::size_t>(header.value->frames, mostRows) * markers);

    std::size_t begin = header.value->bodyOffset, rows = 0;
    for (bool end = filled < buffer.size();;) {
        const std::string_view text(buffer.data() + begin, filled - begin);
        const std::size_t lineEnd = text.rfind('\n');
        if (!end && lineEnd == std::string_view::npos)
            return std::nullopt;
        const std::size_t whole = end ? text.size() : lineEnd + 1;
        if (AppendRows(text.substr(0, whole), header.value->scale, data, rows))
            return std::nullopt;
        if (end)
            break;
        const std::size_t carried = text.size() - whole;
        std::memmove(buffer.data(), text.data() + whole, carried);
        const std::size_t got = std::fread(buffer.data() + carried, 1, buffer.size() - carried, file.get());
        filled = carried + got;
        begin = 0;
        end = filled < buffer.size();
    }
    if (std::ferror(file.get()) || rows != header.value->frames)
        return std::nullopt;
    data.frameCount = rows;
    return common::Outcome<LabData>{std::move(data), {}};
}

} // namespace

common::Outcome<LabData> ReadTrcFile(const std::filesystem::path& path)
{
    if (std::optional<common::Outcome<LabData>> read = ReadTrcInPieces(path))
        return std::move(*read);
    return common::ParseFile(path, ParseTrc);
}

} // namespace labfiles
