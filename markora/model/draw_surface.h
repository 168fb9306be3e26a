#pragma once

#include <cstdint>

namespace markora {

/// A colour of the marker drawings.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// What the panels and the frame dialog draw markers with: a client rectangle of
/// Width() x Height() pixels, lines of width 1 and outlined filled ellipses.
class CDrawSurface {
public:
    virtual ~CDrawSurface() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Line(int x0, int y0, int x1, int y1, Rgb colour, bool dashed) = 0;
    /// The ellipse inscribed in [left, right) x [top, bottom), outline of width 1.
    virtual void Ellipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline) = 0;
};

} // namespace markora
