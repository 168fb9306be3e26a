#include "labfiles/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace labfiles {
namespace {

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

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

} // namespace labfiles
