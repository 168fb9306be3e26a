#include "labfiles/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace labfiles {
namespace {

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

/// Plain decimals of at most 15 digits without exponent, the writers' own form: the digits as an
/// integer divided by a power of ten, both exact in a double, so the one rounding is correct.
std::optional<double> ParseShortDecimal(const char* p, const char* end)
{
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;
    for (; p != end; ++p) {
        if (*p == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (*p < '0' || *p > '9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (decimals >= 0)
            ++decimals;
    }
    if (count == 0)
        return std::nullopt;
    const double value = static_cast<double>(digits) / kPowers[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

} // namespace

char* WriteFixed(char* out, double value, int decimals)
{
    const double scaled = std::round(value * kPowers[decimals]);
    // Integer digits are several times faster than the general conversion; this is the text
    // writers' inner loop.
    if (!(std::fabs(scaled) < 9e15))
        return std::to_chars(out, out + kMaxFixedChars, value, std::chars_format::fixed, decimals).ptr;
    auto units = static_cast<std::int64_t>(scaled);
    if (units < 0) {
        *out++ = '-';
        units = -units;
    }
    // The digits two at a time from the right, padded to more than `decimals`, then the point.
    char digits[32];
    char* const end = digits + sizeof digits;
    char* p = end;
    while (units >= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (units % 100)], 2);
        units /= 100;
    }
    if (units >= 10) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * units], 2);
    } else {
        *--p = static_cast<char>('0' + units);
    }
    while (end - p < decimals + 1)
        *--p = '0';
    const auto whole = static_cast<std::size_t>(end - p - decimals);
    std::memcpy(out, p, whole);
    out += whole;
    if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, p + whole, static_cast<std::size_t>(decimals));
        out += decimals;
    }
    return out;
}

void AppendFixed(std::string& out, double value, int decimals)
{
    char buffer[kMaxFixedChars];
    out.append(buffer, WriteFixed(buffer, value, decimals));
}

std::optional<double> ParseNumber(std::string_view cell)
{
    if (cell.empty())
        return std::nullopt;
    const char* p = cell.data();
    const char* end = p + cell.size();
    if (*p == '+' && cell.size() > 1 && cell[1] != '-')
        ++p;
    if (const auto quick = ParseShortDecimal(p, end))
        return quick;
    double value = 0;
    const auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || next != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace labfiles
