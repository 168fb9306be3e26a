/*
 * Converts short plain decimals by integer arithmetic and one division, returning no value for
 * other text so that ParseNumber can fall back to from_chars.
 */
#include "common/parse_number.h"

#include <cstdint>

namespace common::detail {

std::optional<double> ParseShortDecimal(const char* p, const char* end)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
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
        // Leading zeros count towards the 15 digits too, and a second point ends up here and is
        // refused.
        if (*p < '0' || *p > '9' || ++count > 15)
            return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (decimals >= 0)
            ++decimals;
    }
    if (count == 0)
        return std::nullopt;
    // "1.25" gives digits 125 and decimals 2, hence 125 / 100.
    const double value = static_cast<double>(digits) / kPowers[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

} // namespace common::detail
