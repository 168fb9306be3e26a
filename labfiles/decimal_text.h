#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace labfiles {

/// The most characters WriteFixed puts down for any double.
inline constexpr std::size_t kMaxFixedChars = 400;

/// Writes `value` in fixed notation with `decimals` (0–9) digits after the point, rounded to
/// nearest, at `out` (room for kMaxFixedChars); returns the end of what it wrote.
char* WriteFixed(char* out, double value, int decimals);

/// WriteFixed appended to a string.
void AppendFixed(std::string& out, double value, int decimals);

/// A whole cell as a finite number in plain notation (optional sign, digits, point, exponent);
/// nothing for anything else, "inf" and "nan" included.
std::optional<double> ParseNumber(std::string_view cell);

} // namespace labfiles
