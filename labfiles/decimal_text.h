#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace labfiles {

/// Appends `value` in fixed notation with `decimals` (0–9) digits after the point, rounded to
/// nearest; values too large for that go through std::to_chars.
void AppendFixed(std::string& out, double value, int decimals);

/// A whole cell as a finite number in plain notation (optional sign, digits, point, exponent);
/// nothing for anything else, "inf" and "nan" included.
std::optional<double> ParseNumber(std::string_view cell);

} // namespace labfiles
