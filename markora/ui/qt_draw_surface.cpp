#include "markora/ui/qt_draw_surface.h"

#include <QPainter>
#include <QPen>

namespace markora {
namespace {

QColor ToQColor(common::Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

} // namespace

CQtDrawSurface::CQtDrawSurface(QPainter& painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void CQtDrawSurface::Line(common::Point from, common::Point to, const common::Pen& pen)
{
    QPen qpen(ToQColor(pen.colour), 1);
    qpen.setCapStyle(Qt::FlatCap);
    switch (pen.style) {
    case common::PenStyle::Solid: break;
    // Three on, two off: a cross of half-length 5 or 10 has a dash on its centre.
    case common::PenStyle::Dash: qpen.setDashPattern({3.0, 2.0}); break;
    case common::PenStyle::Dot: qpen.setStyle(Qt::DotLine); break;
    case common::PenStyle::DashDot: qpen.setStyle(Qt::DashDotLine); break;
    }
    m_painter.setPen(qpen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void CQtDrawSurface::Ellipse(int left, int top, int right, int bottom, common::Rgb fill, common::Rgb outline)
{
    m_painter.setPen(QPen(ToQColor(outline), 1));
    m_painter.setBrush(ToQColor(fill));
    // The rectangle's right and bottom edges lie outside the figure, as in GDI.
    m_painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

} // namespace markora
