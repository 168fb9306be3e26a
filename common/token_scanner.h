#pragma once

#include "common/parse_number.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace common {

/// Formatted extraction over a text: white space separates tokens, lines (LF or CR LF) are
/// counted for messages, numbers are read in plain notation whatever the locale.
class TokenScanner {
public:
    explicit TokenScanner(std::string_view text) : m_text(text) {}

    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    /// The next token, or an empty view at the end of the text.
    std::string_view Next()
    {
        SkipSpace();
        const std::size_t begin = m_pos;
        while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(begin, m_pos - begin);
    }

    /// True when only white space is left.
    bool AtEnd()
    {
        SkipSpace();
        return m_pos == m_text.size();
    }

    /// The 1-based line of the reading position: that of the last token, or of the end of the
    /// text once Next() found none.
    std::size_t Line() const { return m_line; }

    /// True when the text ends inside a token, with no white space after its last character.
    bool EndsInToken() const { return !m_text.empty() && !IsSpace(m_text.back()); }

    /// The number that starts at the next token, read like stream extraction: a sign, digits
    /// and, for reals, a decimal point and an exponent, up to the first character that cannot
    /// continue it. A number that cannot be read (no digits, beyond T's range) consumes nothing,
    /// so the text that failed is what the next read sees. Unsigned numbers take no minus sign.
    template <class T>
    std::optional<T> ReadNumber()
    {
        SkipSpace();
        if (std::is_unsigned_v<T> && m_pos < m_text.size() && m_text[m_pos] == '-')
            return std::nullopt;
        const std::size_t end = std::is_floating_point_v<T> ? RealEnd(m_pos) : SignedDigitsEnd(m_pos);
        const auto value = end == m_pos ? std::nullopt : ParseNumber<T>(m_text.substr(m_pos, end - m_pos));
        if (value)
            m_pos = end;
        return value;
    }

    /// Consumes `literal` when the text continues with it right here (no white space skipped).
    bool ReadLiteral(std::string_view literal);

    /// Skips up to and including the next line end, however long the line is.
    void SkipLine();

private:
    void SkipSpace()
    {
        while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) {
            m_line += m_text[m_pos] == '\n';
            ++m_pos;
        }
    }
    std::size_t SignedDigitsEnd(std::size_t from) const;
    std::size_t RealEnd(std::size_t from) const;

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
};

} // namespace common
