/*
 * Reads a number from the front of a text and ignores whatever follows it. Both readers skip white
 * space and an optional sign first; the integer reader accumulates digits itself, while the real
 * reader only finds where the number ends and leaves the conversion to from_chars.
 */
#include "common/leading_number.h"

#include <charconv>
#include <climits>
#include <cstddef>
#include <string>

namespace common {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

} // namespace

int ReadLeadingInteger(std::string_view text)
{
    std::size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping just past the int range keeps long digit strings from overflowing value. The
        // limit is INT_MAX + 1 so that "-2147483648" is read exactly; 99999999999 stops at
        // 9999999999 and is clamped below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double ReadLeadingReal(std::string_view text)
{
    const std::size_t start = SkipSpace(text, 0);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t intEnd = SkipDigits(text, i);
    std::size_t end = intEnd;
    bool digits = intEnd > i;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fracEnd = SkipDigits(text, end + 1);
        // One digit on either side of the point is enough: "5." and ".5" are numbers, "." is not.
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits)
        return 0.0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const std::size_t expEnd = SkipDigits(text, e);
        // The exponent counts only if it has digits, so "2e+" reads as 2.
        if (expEnd > e)
            end = expEnd;
    }
    // from_chars takes no leading plus sign and never looks at the locale.
    std::size_t first = start;
    // Indexing is in range because at least one digit was found.
    if (text[first] == '+')
        ++first;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data() + first, text.data() + end, value);
    if (ec != std::errc())
        return 0.0;
    return value;
}

} // namespace common
