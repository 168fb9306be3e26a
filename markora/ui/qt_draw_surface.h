#pragma once

#include "common/draw_surface.h"

class QPainter;

namespace markora {

/// The drawing surface of a widget or image: GDI-like lines and ellipses through QPainter,
/// without antialiasing so pixels land where the model computed them. Dashes are three pixels
/// on and two off.
class CQtDrawSurface : public common::CDrawSurface {
public:
    explicit CQtDrawSurface(QPainter& painter);

    void Line(common::Point from, common::Point to, const common::Pen& pen) override;
    void Ellipse(int left, int top, int right, int bottom, common::Rgb fill, common::Rgb outline) override;

private:
    QPainter& m_painter;
};

} // namespace markora
