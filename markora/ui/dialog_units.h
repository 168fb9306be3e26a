#pragma once

#include <QRect>
#include <cmath>

namespace markora {

/// Dialog units of the 8-point dialog font to pixels: 1.5 per horizontal, 1.625 per vertical
/// unit. Edges are converted, not sizes, so controls that touch in units touch in pixels.
inline QRect DialogRect(int x, int y, int w, int h)
{
    const int left = static_cast<int>(std::lround(x * 1.5));
    const int top = static_cast<int>(std::lround(y * 1.625));
    const int right = static_cast<int>(std::lround((x + w) * 1.5));
    const int bottom = static_cast<int>(std::lround((y + h) * 1.625));
    return QRect(left, top, right - left, bottom - top);
}

} // namespace markora
