/*
 * Finds where numbers end in the scanner's text and moves its position over literals and lines.
 * The two End methods only look ahead and leave the position alone; ReadLiteral and SkipLine
 * advance it.
 */
#include "common/token_scanner.h"

namespace common {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Returning from itself means no number starts there; a lone sign is not one.
std::size_t TokenScanner::SignedDigitsEnd(std::size_t from) const
{
    std::size_t i = from;
    if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < m_text.size() && IsDigit(m_text[i]))
        ++i;
    return i == digits ? from : i;
}

std::size_t TokenScanner::RealEnd(std::size_t from) const
{
    std::size_t i = from;
    if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < m_text.size() && IsDigit(m_text[i]); ++i)
        ++digits;
    if (i < m_text.size() && m_text[i] == '.') {
        ++i;
        for (; i < m_text.size() && IsDigit(m_text[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return from;
    if (i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
        const std::size_t exponentEnd = SignedDigitsEnd(i + 1);
        // An exponent without digits is left outside the number: in "1e+x" the end is just after
        // the 1.
        if (exponentEnd != i + 1)
            i = exponentEnd;
    }
    return i;
}

// On a mismatch the position stays put, so another literal can be tried.
bool TokenScanner::ReadLiteral(std::string_view literal)
{
    if (m_text.substr(m_pos).starts_with(literal)) {
        m_pos += literal.size();
        return true;
    }
    return false;
}

void TokenScanner::SkipLine()
{
    while (m_pos < m_text.size() && m_text[m_pos] != '\n')
        ++m_pos;
    // The line count rises only when a newline is really passed, not at the end of the text.
    if (m_pos < m_text.size()) {
        ++m_pos;
        ++m_line;
    }
}

} // namespace common
