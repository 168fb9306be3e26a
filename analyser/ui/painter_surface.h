#pragma once

#include "analyser/model/drawing_surface.h"
#include "analyser/model/pixel_lines.h"

class QImage;
class QPainter;

namespace analyser {

/// The drawing surface on a QPainter that paints on a 32-bit QImage. Lines are one pixel wide
/// and drawn straight into the image's pixels (see DrawPixelPolyline), with the classic dash
/// patterns in pixels; they follow the painter's translation and ignore its clip. Text is
/// drawn in the painter's current font. Layers are drawn on Qt's global thread pool; a layer
/// must not draw layers of its own, since its wait could starve the pool.
class CPainterSurface : public DrawingSurface {
public:
    /// Throws std::invalid_argument when the painter does not paint on a 32-bit QImage.
    explicit CPainterSurface(QPainter& painter);

    void Line(Point from, Point to, const Pen& pen) override;
    void Polyline(std::span<const Point> points, const Pen& pen) override;
    void Rectangle(int left, int top, int right, int bottom, Rgb frame, Rgb fill) override;
    void Text(Point topLeft, std::string_view text, Rgb colour, Rgb background) override;
    void Ellipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline) override;
    void StretchImage(int left, int top, int width, int height, const ImageView& image) override;
    void DrawLayers(std::span<const Layer> layers) override;

private:
    // The image with the painter's current translation; throws when it does more than translate.
    PixelTarget Target() const;

    QPainter& m_painter;
    QImage& m_image;
};

} // namespace analyser
