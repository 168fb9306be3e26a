#pragma once

#include <charconv>
#include <string>

namespace common {

/// `value` with `decimals` digits after the point, as "%.*f" prints it in the C locale
/// (a point whatever the user's regional settings): the exact binary value rounded, ties to
/// even.
inline std::string FormatFixed(double value, int decimals)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

} // namespace common
