/*
 * Steps through a text line by line and splits lines into cells. Both hand out views, not copies,
 * so the underlying text must outlive them.
 */
#include "labfiles/text_lines.h"

namespace labfiles {

bool TextLines::Next(std::string_view& line)
{
    if (AtEnd())
        return false;
    const std::size_t end = m_text.find('\n', m_pos);
    m_unterminated = end == std::string_view::npos;
    const std::size_t stop = m_unterminated ? m_text.size() : end;
    line = m_text.substr(m_pos, stop - m_pos);
    // Only a CR before an LF is dropped; an unterminated last line keeps its own.
    if (!m_unterminated && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    m_pos = m_unterminated ? m_text.size() : end + 1;
    ++m_number;
    return true;
}

void SplitCells(std::string_view line, char separator, std::vector<std::string_view>& cells)
{
    cells.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest is a cell even when empty: "a,," gives three.
            cells.push_back(line.substr(start));
            return;
        }
        cells.push_back(line.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace labfiles
