#pragma once

#include "markora/model/draw_surface.h"

#include <QSize>

class QPainter;

namespace markora {

/// The drawing surface of a widget or image: GDI-like lines and ellipses through QPainter,
/// without antialiasing so pixels land where the model computed them.
class CQtDrawSurface : public CDrawSurface {
public:
    CQtDrawSurface(QPainter& painter, QSize size);

    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }
    void Line(int x0, int y0, int x1, int y1, Rgb colour, bool dashed) override;
    void Ellipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline) override;

private:
    QPainter& m_painter;
    QSize m_size;
};

} // namespace markora
