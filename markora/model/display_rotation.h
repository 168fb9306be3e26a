#pragma once

#include <cstdint>

namespace markora {

/// Quarter turns clockwise (0 … 3) a player gives a picture whose display matrix turns it
/// `counterclockwiseDegrees` (as FFmpeg reads it), to the nearest quarter.
int QuarterTurnsClockwise(double counterclockwiseDegrees);

/// Turns a `width` × `height` picture of 4-byte pixels `turns` quarter turns clockwise into
/// `dst` (height × width for odd turns).
void TurnClockwise(const std::uint8_t* src, int width, int height, int turns, std::uint8_t* dst);

} // namespace markora
