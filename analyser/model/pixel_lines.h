#pragma once

#include "analyser/model/drawing_surface.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace analyser {

/// A 32-bit picture that lines are drawn on pixel by pixel. Row r starts at pixels + r·stride;
/// the drawing's point (x, y) is the pixel (x + originX, y + originY), or when `transposed`
/// the pixel (y + originX, x + originY), which makes the drawing's columns rows of memory.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0, height = 0;
    int originX = 0, originY = 0;
    bool transposed = false;
};

/// The lit and unlit lengths of the classic one-pixel styled pens; empty for a solid pen.
std::span<const int> DashPattern(PenStyle style);

/// Draws a one-pixel polyline of two or more points: the first point, then for every segment
/// the pixels after its start up to and including its end, one per step along the longer axis,
/// nearest to the exact line (halves away from the start). Overlapping segments thus light the
/// same pixels as their union. `pattern` holds the lengths in pixels of the lit and unlit
/// stretches, running on along the whole polyline from its first point; empty means solid.
/// Pixels outside the picture are left out.
void DrawPixelPolyline(const PixelTarget& target, std::span<const Point> points, std::uint32_t pixel,
                       std::span<const int> pattern);

} // namespace analyser
