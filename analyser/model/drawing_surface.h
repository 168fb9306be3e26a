#pragma once

#include "common/draw_surface.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace analyser {

using common::Pen;
using common::PenStyle;
using common::Point;
using common::Rgb;

/// The line style of the gait at list position 0–3 (solid for any other).
inline PenStyle StyleOfPosition(int position)
{
    switch (position) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    default: return PenStyle::Solid;
    }
}

/// 32-bit pixels 0xAARRGGBB, top row first, rows without padding.
struct ImageView {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

class DrawingSurface;

/// A drawing that stays inside its rectangle (left ≤ x < right, top ≤ y < bottom).
struct Layer {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::function<void(DrawingSurface&)> draw;
};

/// What the graphs draw on: the drawing surface of both programs, with polylines, rectangles,
/// text, pictures and layers. A polyline lights its first point and, for each segment, the
/// pixels after its start up to its end point, so segments that overlap light just their union.
/// Rectangles span left ≤ x < right, top ≤ y < bottom.
class DrawingSurface : public common::CDrawSurface {
public:
    /// Segments from each point to the next one.
    virtual void Polyline(std::span<const Point> points, const Pen& pen) = 0;
    /// A one-pixel frame in `frame` around an area filled with `fill`.
    virtual void Rectangle(int left, int top, int right, int bottom, Rgb frame, Rgb fill) = 0;
    /// UTF-8 text whose top-left corner is (x, y), on an opaque `background` box.
    virtual void Text(Point topLeft, std::string_view text, Rgb colour, Rgb background) = 0;
    /// The image scaled to fill the rectangle (left, top, width, height).
    virtual void StretchImage(int left, int top, int width, int height, const ImageView& image) = 0;

    /// Draws the layers as if one after another in order. What a layer draws outside its
    /// rectangle may be lost, so a surface may draw them at the same time and stack them.
    virtual void DrawLayers(std::span<const Layer> layers)
    {
        for (const Layer& layer : layers)
            layer.draw(*this);
    }
};

} // namespace analyser
