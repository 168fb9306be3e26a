/*
 * Cuts text into tokens that are views into it, so the text must outlive them.
 */
#include "markora/model/token_reader.h"

namespace markora {

namespace {
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

std::optional<TokenReader::Token> TokenReader::Next()
{
    while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) {
        // Only LF counts, so a CR LF pair advances the line once.
        if (m_text[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }
    if (m_pos == m_text.size())
        return std::nullopt;
    const std::size_t begin = m_pos;
    while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]))
        ++m_pos;
    return Token{m_text.substr(begin, m_pos - begin), m_line};
}

} // namespace markora
