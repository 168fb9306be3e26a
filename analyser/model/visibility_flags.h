#pragma once

#include <array>
#include <string>
#include <string_view>

namespace analyser {

class GraphPanel;

/// The 28 curve flags in stored order: upper joints 0-9, upper UR 0-3, lower joints 0-9, lower UR 0-3.
inline constexpr int kVisibilityLength = 28;
using VisibilityFlags = std::array<bool, kVisibilityLength>;

/// Used when nothing is stored: the left-leg joints and both knee-ankle-toes velocities.
inline constexpr std::string_view kDefaultVisibility = "1111100000101011111000001010";

/// Flags from a stored UTF-8 text: "1" shows a curve, any other character hides it, characters after
/// the 28th are ignored, and positions a shorter text does not reach keep the default.
VisibilityFlags ParseVisibility(std::string_view stored);
/// The 28-character text of the flags, "1" for shown and "0" for hidden.
std::string FormatVisibility(const VisibilityFlags& flags);

VisibilityFlags ReadVisibilityFlags(const GraphPanel& upper, const GraphPanel& lower);
void WriteVisibilityFlags(const VisibilityFlags& flags, GraphPanel& upper, GraphPanel& lower);

} // namespace analyser
