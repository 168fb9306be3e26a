#pragma once

#include <cstddef>
#include <string>

namespace labfiles {

/// The most characters WriteFixed puts down for any double.
inline constexpr std::size_t kMaxFixedChars = 400;

/// Writes `value` in fixed notation with `decimals` (0–9) digits after the point, rounded to
/// nearest, at `out` (room for kMaxFixedChars); returns the end of what it wrote.
char* WriteFixed(char* out, double value, int decimals);

/// WriteFixed appended to a string.
void AppendFixed(std::string& out, double value, int decimals);

} // namespace labfiles
