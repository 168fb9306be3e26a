#pragma once

#include <QRect>
#include <QSize>

#include <cmath>

namespace analyser {

/// Dialog units of the 8-point dialog font in pixels: 1.5 per x unit, 1.625 per y unit.
/// Edges are converted, so controls that touch in units touch in pixels.
inline QRect DialogRect(int x, int y, int width, int height)
{
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    const int left = px(1.5 * x), top = px(1.625 * y);
    return QRect(left, top, px(1.5 * (x + width)) - left, px(1.625 * (y + height)) - top);
}

inline QSize DialogSize(int width, int height) { return DialogRect(0, 0, width, height).size(); }

} // namespace analyser
