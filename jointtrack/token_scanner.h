#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace jointtrack {

/// Splits text into white-space separated tokens, as formatted extraction sees them.
class TokenScanner {
public:
    explicit TokenScanner(std::string_view text) : m_text(text) {}

    /// The next token, or an empty view at the end of the text.
    std::string_view Next()
    {
        const char* p = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        while (p != end && IsSpace(*p))
            ++p;
        const char* start = p;
        while (p != end && !IsSpace(*p))
            ++p;
        m_pos = static_cast<std::size_t>(p - m_text.data());
        return {start, static_cast<std::size_t>(p - start)};
    }


    /// 1-based line of a token previously returned by Next().
    std::size_t LineOf(std::string_view token) const;

    /// 1-based line at the end of the text (where a missing token was expected).
    std::size_t LineAtEnd() const { return LineOf(m_text.substr(m_text.size())); }

    /// True when the text ends inside a token, with no white space after its last character.
    bool EndsInToken() const { return !m_text.empty() && !IsSpace(m_text.back()); }

    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

/// Reads a whole token as a number in plain notation: optional sign, digits, a decimal point,
/// an optional exponent for reals. Anything else (trailing characters, "inf", "0x1", a value
/// out of the type's range) gives no value.
template <class T>
std::optional<T> ParseNumber(std::string_view token)
{
    if (token.empty())
        return std::nullopt;
    if (token.front() == '+') {
        token.remove_prefix(1);
        if (token.empty() || token.front() == '-')
            return std::nullopt;
    }
    const std::size_t first = token.front() == '-' ? 1 : 0;
    if (first == token.size())
        return std::nullopt;
    const char lead = token[first];
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        if (!(lead >= '0' && lead <= '9') && lead != '.')
            return std::nullopt;
        r = std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::general);
    } else {
        if (!(lead >= '0' && lead <= '9'))
            return std::nullopt;
        r = std::from_chars(token.data(), token.data() + token.size(), value);
    }
    if (r.ec != std::errc() || r.ptr != token.data() + token.size())
        return std::nullopt;
    return value;
}

} // namespace jointtrack
