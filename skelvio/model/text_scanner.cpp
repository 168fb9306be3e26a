/*
 * Reads a whole file into memory and hands out tokens and numbers from a single moving position.
 * The number readers skip white space, measure how far a number reaches, convert just that stretch
 * and move on only if the conversion succeeds. The line count follows the line ends passed by
 * SkipSpace and SkipLine, so it matches the position as long as other steps stay within a line.
 */
#include "skelvio/model/text_scanner.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>
#include <iterator>

namespace skelvio {

namespace {

bool IsSpace(char c)
{
    // The cast matters for bytes above 127, which may be negative as char and are not valid
    // arguments for isspace.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

template <typename T>
std::optional<T> Parse(std::string_view text)
{
    // from_chars does not accept a leading plus sign, so "+5" is handed on as "5".
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An overflowing value fails here, as does text that is not used up to its end.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

TextScanner::TextScanner(std::string text) : m_text(std::move(text)) {}

std::optional<TextScanner> TextScanner::FromFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return TextScanner(std::move(text));
}

std::string TextScanner::MissingFileNote(const std::filesystem::path& path)
{
    std::error_code ec;
    return !std::filesystem::exists(path, ec) && !ec ? ": the file does not exist" : "";
}

void TextScanner::SkipSpace()
{
    while (m_pos < m_text.size() && IsSpace(m_text[m_pos])) {
        if (m_text[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }
}

bool TextScanner::AtEnd()
{
    SkipSpace();
    return m_pos == m_text.size();
}

std::string_view TextScanner::NextToken()
{
    SkipSpace();
    const std::size_t begin = m_pos;
    while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]))
        ++m_pos;
    // A view into the scanner's own text, valid only while the scanner lives and is not moved.
    return std::string_view(m_text).substr(begin, m_pos - begin);
}

std::size_t TextScanner::SignedDigitsEnd(std::size_t from) const
{
    std::size_t i = from;
    if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < m_text.size() && IsDigit(m_text[i]))
        ++i;
    // Without digits the start is returned, so a lone sign counts as nothing: "-12/" ends after
    // the 2, "-/" where it began.
    return i == digits ? from : i;
}

std::optional<float> TextScanner::ReadFloat()
{
    SkipSpace();
    std::size_t i = m_pos;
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
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (digits == 0)
        return std::nullopt;
    if (i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
        const std::size_t exponentEnd = SignedDigitsEnd(i + 1);
        // An exponent without digits is left unread: "2ex" gives 2 and leaves "ex".
        if (exponentEnd != i + 1)
            i = exponentEnd;
    }
    const auto value = Parse<float>(std::string_view(m_text).substr(m_pos, i - m_pos));
    if (value)
        m_pos = i;
    return value;
}

std::optional<std::int32_t> TextScanner::ReadInt()
{
    SkipSpace();
    // Reading stops at the first non-digit, so "7/8" gives 7 and leaves "/8" for ReadLiteral.
    const std::size_t end = SignedDigitsEnd(m_pos);
    const auto value = Parse<std::int32_t>(std::string_view(m_text).substr(m_pos, end - m_pos));
    if (value)
        m_pos = end;
    return value;
}

std::optional<std::uint32_t> TextScanner::ReadUnsigned()
{
    SkipSpace();
    // Turned away here because SignedDigitsEnd would accept the sign.
    if (m_pos < m_text.size() && m_text[m_pos] == '-')
        return std::nullopt;
    const std::size_t end = SignedDigitsEnd(m_pos);
    const auto value = Parse<std::uint32_t>(std::string_view(m_text).substr(m_pos, end - m_pos));
    if (value)
        m_pos = end;
    return value;
}

bool TextScanner::ReadLiteral(std::string_view literal)
{
    if (std::string_view(m_text).substr(m_pos).starts_with(literal)) {
        // The line count stays as it is, so the literal must not contain a line end.
        m_pos += literal.size();
        return true;
    }
    return false;
}

void TextScanner::SkipLine()
{
    while (m_pos < m_text.size() && m_text[m_pos] != '\n')
        ++m_pos;
    // A last line without a line end leaves the position at the end of the text and the count
    // unchanged.
    if (m_pos < m_text.size()) {
        ++m_pos;
        ++m_line;
    }
}

} // namespace skelvio
