/*
 * Maps a display angle to clockwise quarter turns and applies such turns to a 4-byte-per-pixel
 * picture, copying pixel by pixel into a separate buffer.
 */
#include "markora/model/display_rotation.h"

#include <cmath>
#include <cstring>

namespace markora {

int QuarterTurnsClockwise(double counterclockwiseDegrees)
{
    if (!std::isfinite(counterclockwiseDegrees))
        return 0;
    const long quarters = std::lround(-counterclockwiseDegrees / 90.0);
    // In C++ % keeps the sign, hence the added 4: 90 degrees counterclockwise gives -1, then 3.
    return static_cast<int>(((quarters % 4) + 4) % 4);
}

void TurnClockwise(const std::uint8_t* src, int width, int height, int turns, std::uint8_t* dst)
{
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    turns &= 3;
    if (turns == 0) {
        std::memcpy(dst, src, w * h * 4);
        return;
    }
    if (turns == 2) {
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x)
                std::memcpy(dst + ((h - 1 - y) * w + (w - 1 - x)) * 4, src + (y * w + x) * 4, 4);
        return;
    }
    // A source row becomes a column of the h-wide result: the right one for a clockwise turn.
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            // For a 3 × 2 picture the top left pixel goes to index 1 (top right) at one turn and
            // to index 4 (bottom left) at three.
            const std::size_t to = turns == 1 ? x * h + (h - 1 - y) : (w - 1 - x) * h + y;
            std::memcpy(dst + to * 4, src + (y * w + x) * 4, 4);
        }
}

} // namespace markora
