#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace common {

/// What a number's text may hold beyond optional '-', digits, a decimal point and, for reals,
/// an exponent.
struct NumberSyntax {
    bool plusSign = true;        ///< a leading '+' (never one before a '-')
    bool infinityAndNan = false; ///< reals only: "inf", "infinity" and "nan", as std::from_chars reads them
};

namespace detail {
/// Plain decimals of at most 15 digits without exponent, the writers' own form: the digits as
/// an integer divided by a power of ten, both exact in a double, so the one rounding is correct.
/// False for anything else.
inline bool ParseShortDecimal(const char* p, const char* end, double& value)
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
        if (*p < '0' || *p > '9' || ++count > 15)
            return false;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (decimals >= 0)
            ++decimals;
    }
    if (count == 0)
        return false;
    const double whole = static_cast<double>(digits);
    value = decimals > 0 ? whole / kPowers[decimals] : whole;
    if (negative)
        value = -value;
    return true;
}
} // namespace detail

/// A whole token as a number of type T in the given syntax, whatever the locale. Anything else
/// (trailing characters, "0x1", a value out of the type's range) gives no value.
template <class T>
std::optional<T> ParseNumber(std::string_view token, NumberSyntax syntax = {})
{
    if (syntax.plusSign && token.size() > 1 && token.front() == '+' && token[1] != '-')
        token.remove_prefix(1);
    if (token.empty())
        return std::nullopt;
    const char* const end = token.data() + token.size();
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        if (!syntax.infinityAndNan) {
            const char lead = token[token.front() == '-' && token.size() > 1 ? 1 : 0];
            if (!(lead >= '0' && lead <= '9') && lead != '.')
                return std::nullopt;
        }
        if constexpr (std::is_same_v<T, double>)
            if (detail::ParseShortDecimal(token.data(), end, value))
                return value;
        r = std::from_chars(token.data(), end, value, std::chars_format::general);
    } else {
        r = std::from_chars(token.data(), end, value);
    }
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace common
