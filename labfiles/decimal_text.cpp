#include "labfiles/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace labfiles {
namespace {

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

} // namespace

void AppendFixed(std::string& out, double value, int decimals)
{
    const double scaled = std::round(value * kPowers[decimals]);
    // Integer digits are several times faster than the general conversion; this is the text
    // writers' inner loop.
    if (!(std::fabs(scaled) < 9e15)) {
        char buffer[400];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr);
        return;
    }
    auto units = static_cast<std::int64_t>(scaled);
    if (units < 0) {
        out += '-';
        units = -units;
    }
    char digits[24];
    char* p = digits + sizeof digits;
    for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    out.append(p, digits + sizeof digits);
}

std::optional<double> ParseNumber(std::string_view cell)
{
    if (cell.empty())
        return std::nullopt;
    const char* p = cell.data();
    const char* end = p + cell.size();
    if (*p == '+' && cell.size() > 1 && cell[1] != '-')
        ++p;
    double value = 0;
    const auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || next != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace labfiles
