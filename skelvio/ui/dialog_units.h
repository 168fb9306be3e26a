#pragma once

#include <QRect>

#include <cmath>

namespace skelvio {

/// Dialog units of the 8-point dialog font in pixels: 1.5 per x unit, 1.625 per y unit.
inline int DialogX(int units) { return static_cast<int>(std::lround(units * 1.5)); }
inline int DialogY(int units) { return static_cast<int>(std::lround(units * 1.625)); }
inline QRect DialogRect(int x, int y, int width, int height)
{
    return {DialogX(x), DialogY(y), DialogX(width), DialogY(height)};
}

} // namespace skelvio
