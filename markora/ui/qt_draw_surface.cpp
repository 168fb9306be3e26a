#include "markora/ui/qt_draw_surface.h"

#include <QPainter>
#include <QPen>

namespace markora {
namespace {

QColor ToQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

} // namespace

CQtDrawSurface::CQtDrawSurface(QPainter& painter, QSize size) : m_painter(painter), m_size(size)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void CQtDrawSurface::Line(int x0, int y0, int x1, int y1, Rgb colour, bool dashed)
{
    QPen pen(ToQColor(colour), 1);
    pen.setCapStyle(Qt::FlatCap);
    if (dashed) {
        // Three on, two off: a cross of half-length 5 or 10 has a dash on its centre.
        pen.setDashPattern({3.0, 2.0});
    }
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawLine(x0, y0, x1, y1);
}

void CQtDrawSurface::Ellipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline)
{
    m_painter.setPen(QPen(ToQColor(outline), 1));
    m_painter.setBrush(ToQColor(fill));
    // The rectangle's right and bottom edges lie outside the figure, as in GDI.
    m_painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

} // namespace markora
