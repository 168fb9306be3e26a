#pragma once

#include <cstdint>

namespace common {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// A pixel of the picture: x to the right, y down.
struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// The classic line styles. Each surface draws them in the dash lengths its program's
/// pictures have always had.
enum class PenStyle { Solid, Dash, Dot, DashDot };

/// A one-pixel pen.
struct Pen {
    PenStyle style = PenStyle::Solid;
    Rgb colour;
};

/// What Markora's panels and Analyser's graphs draw on: one-pixel lines without antialiasing
/// and outlined filled ellipses, in the picture's pixels.
class CDrawSurface {
public:
    virtual ~CDrawSurface() = default;

    virtual void Line(Point from, Point to, const Pen& pen) = 0;
    /// The ellipse inscribed in left ≤ x < right, top ≤ y < bottom, filled, with an outline
    /// one pixel wide.
    virtual void Ellipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline) = 0;
};

} // namespace common
