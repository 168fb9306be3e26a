#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace labfiles {

/// The lines of a text file, LF or CR LF. A last line without its line end is reported, so a
/// file cut in the middle of a line is told from a complete one.
class TextLines {
public:
    explicit TextLines(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    /// The next line without its line end; false at the end of the text.
    bool Next(std::string_view& line);
    /// Where the next line starts.
    std::size_t Offset() const { return m_pos; }
    /// 1-based number of the line last returned.
    std::size_t Number() const { return m_number; }
    /// True when the line last returned ran to the end of the text without a line end.
    bool Unterminated() const { return m_unterminated; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_number = 0;
    bool m_unterminated = false;
};

/// Splits `line` at every `separator` into `cells` (cleared first); an empty line is one cell.
void SplitCells(std::string_view line, char separator, std::vector<std::string_view>& cells);

/// `cell` without the spaces that pad it on either side.
inline std::string_view TrimSpaces(std::string_view cell)
{
    while (!cell.empty() && cell.front() == ' ')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ')
        cell.remove_suffix(1);
    return cell;
}

} // namespace labfiles
