#pragma once

#include <QRect>
#include <QSize>

#include <cmath>

/// Qt helpers the three programs' windows share.
namespace uikit {

/// Dialog units of the 8-point dialog font in pixels: 1.5 per x unit, 1.625 per y unit.
inline int DialogX(int units) { return static_cast<int>(std::lround(units * 1.5)); }
inline int DialogY(int units) { return static_cast<int>(std::lround(units * 1.625)); }

/// A control's rectangle given in dialog units. Edges are converted, not sizes, so controls
/// that touch in units touch in pixels.
inline QRect DialogRect(int x, int y, int width, int height)
{
    const int left = DialogX(x), top = DialogY(y);
    return QRect(left, top, DialogX(x + width) - left, DialogY(y + height) - top);
}

inline QSize DialogSize(int width, int height) { return {DialogX(width), DialogY(height)}; }

} // namespace uikit
