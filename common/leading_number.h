#pragma once

#include <string_view>

namespace common {

/// The decimal integer at the start of text: optional white space and sign, then digits up to the
/// first other character. No leading digits give 0; values beyond the int range are clamped.
int ReadLeadingInteger(std::string_view text);

/// The decimal real number at the start of text: optional white space and sign, digits with an
/// optional decimal point and exponent, up to the first other character. Text that does not begin
/// with a number, and a number beyond the range of double, give 0.
double ReadLeadingReal(std::string_view text);

} // namespace common
