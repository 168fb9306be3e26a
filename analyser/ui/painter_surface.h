#pragma once

#include "analyser/data/drawing_surface.h"

#include <QPoint>

#include <vector>

class QPainter;

namespace analyser {

/// The drawing surface on a QPainter: one-pixel cosmetic pens without antialiasing, dash
/// patterns in pixels, text in the painter's current font.
class CPainterSurface : public DrawingSurface {
public:
    explicit CPainterSurface(QPainter& painter);

    void Line(Point from, Point to, const Pen& pen) override;
    void Polyline(std::span<const Point> points, const Pen& pen) override;
    void Rectangle(int left, int top, int right, int bottom, Colour frame, Colour fill) override;
    void Text(Point topLeft, std::string_view text, Colour colour, Colour background) override;
    void FillEllipse(int left, int top, int right, int bottom, Colour colour) override;
    void StretchImage(int left, int top, int width, int height, const ImageView& image) override;

private:
    void SelectPen(const Pen& pen);

    QPainter& m_painter;
    std::vector<QPoint> m_points;
};

} // namespace analyser
