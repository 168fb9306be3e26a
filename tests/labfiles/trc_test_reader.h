#pragma once

// A second, plain reader of TRC text for the tests, apart from the product's reader: the five
// header lines and the rows split at every tab, with the checks a modelling tool's reader makes
// (the header's counts against the names and rows, each row's cells against the header, every
// row ending with a tab). Any surprise throws.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace labfiles::test {

struct TrcContents {
    std::map<std::string, std::string> header;  // key → value of lines 2 and 3
    std::vector<std::string> markers;
    std::vector<std::vector<std::string>> rows;  // the cells of each row, the final empty one dropped
};

inline std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cells(1);
    for (const char c : line)
        if (c == '\t')
            cells.emplace_back();
        else
            cells.back().push_back(c);
    return cells;
}

inline TrcContents ReadTrcForTest(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            throw std::runtime_error("a line without CR LF");
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    if (lines.size() < 5 || lines[0].rfind("PathFileType\t4\t(X/Y/Z)\t", 0) != 0)
        throw std::runtime_error("not the five header lines");
    TrcContents c;
    const auto keys = SplitTabs(lines[1]), values = SplitTabs(lines[2]);
    if (keys.size() != values.size())
        throw std::runtime_error("header keys and values differ in number");
    for (std::size_t i = 0; i < keys.size(); ++i)
        c.header[keys[i]] = values[i];
    const auto names = SplitTabs(lines[3]);
    if (names.size() < 2 || names[0] != "Frame#" || names[1] != "Time")
        throw std::runtime_error("the names line does not start with Frame# and Time");
    for (std::size_t i = 2; i < names.size(); i += 3)
        c.markers.push_back(names[i]);
    const std::size_t markers = std::stoul(c.header.at("NumMarkers"));
    if (c.markers.size() != markers)
        throw std::runtime_error("NumMarkers against the names");
    std::string xyz = "\t";
    for (std::size_t m = 1; m <= markers; ++m)
        xyz += "\tX" + std::to_string(m) + "\tY" + std::to_string(m) + "\tZ" + std::to_string(m);
    if (lines[4] != xyz)
        throw std::runtime_error("the X1 Y1 Z1 line");
    for (std::size_t l = 5; l < lines.size(); ++l) {
        auto cells = SplitTabs(lines[l]);
        if (cells.size() != 3 + 3 * markers || !cells.back().empty())
            throw std::runtime_error("row " + std::to_string(l - 4) + ": " + std::to_string(cells.size())
                                     + " cells, not Frame#, Time, X Y Z of each marker and a final tab");
        cells.pop_back();
        if (cells[0] != std::to_string(l - 4))
            throw std::runtime_error("row " + std::to_string(l - 4) + ": Frame# " + cells[0]);
        c.rows.push_back(cells);
    }
    if (c.rows.size() != std::stoul(c.header.at("NumFrames")))
        throw std::runtime_error("NumFrames against the rows");
    return c;
}

} // namespace labfiles::test
