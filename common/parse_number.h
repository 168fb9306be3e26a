#pragma once

#include <charconv>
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
std::optional<double> ParseShortDecimal(const char* p, const char* end);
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
            if (const auto quick = detail::ParseShortDecimal(token.data(), end))
                return quick;
        r = std::from_chars(token.data(), end, value, std::chars_format::general);
    } else {
        r = std::from_chars(token.data(), end, value);
    }
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace common
