#pragma once

#include <charconv>
#include <string>

namespace analyser {

/// `value` with `decimals` digits after the point, as "%.*f" prints it in the C locale
/// (a point whatever the user's regional settings).
inline std::string FormatFixed(double value, int decimals)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

} // namespace analyser
