#include "analyser/ui/painter_surface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace analyser {
namespace {

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// The patterns of the classic one-pixel styled pens, in pixels on and off.
QList<qreal> DashPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::Solid: break;
    }
    return {};
}

} // namespace

CPainterSurface::CPainterSurface(QPainter& painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void CPainterSurface::SelectPen(const Pen& pen)
{
    QPen qpen(ToQColor(pen.colour), 0);
    qpen.setCapStyle(Qt::FlatCap);  // nothing painted beyond a line's end point
    if (pen.style != PenStyle::Solid)
        qpen.setDashPattern(DashPattern(pen.style));
    m_painter.setPen(qpen);
    m_painter.setBrush(Qt::NoBrush);
}

void CPainterSurface::Line(Point from, Point to, const Pen& pen)
{
    SelectPen(pen);
    m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void CPainterSurface::Polyline(std::span<const Point> points, const Pen& pen)
{
    SelectPen(pen);
    m_points.clear();
    for (const Point& p : points)
        m_points.emplace_back(p.x, p.y);
    m_painter.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
}

void CPainterSurface::Rectangle(int left, int top, int right, int bottom, Colour frame, Colour fill)
{
    if (right <= left || bottom <= top)
        return;
    m_painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(fill));
    SelectPen({PenStyle::Solid, frame});
    m_painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void CPainterSurface::Text(Point topLeft, std::string_view text, Colour colour, Colour background)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(m_painter.font());
    const QRect box(topLeft.x, topLeft.y, metrics.horizontalAdvance(string), metrics.height());
    m_painter.fillRect(box, ToQColor(background));
    m_painter.setPen(ToQColor(colour));
    m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, string);
}

void CPainterSurface::FillEllipse(int left, int top, int right, int bottom, Colour colour)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(ToQColor(colour));
    m_painter.drawEllipse(QRect(left, top, right - left, bottom - top));
    m_painter.setBrush(Qt::NoBrush);
}

void CPainterSurface::StretchImage(int left, int top, int width, int height, const ImageView& image)
{
    if (!image.pixels || image.width <= 0 || image.height <= 0)
        return;
    const QImage view(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height,
                      image.width * 4, QImage::Format_RGB32);
    m_painter.drawImage(QRect(left, top, width, height), view);
}

} // namespace analyser
