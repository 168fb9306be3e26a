/*
 * Draws the window's icons and mouse cursors in code instead of loading image files. Draw prepares
 * a square pixmap and hands its painter to a callback; the helpers trace the wave, magnifier and
 * arrow shapes, and the public functions wrap the finished pixmap in a QIcon or QCursor. Shapes
 * are laid out on a 32 × 32 grid, which only the application icon rescales.
 */
#include "analyser/ui/analyser_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <functional>

namespace analyser {
namespace {

QPixmap Draw(int size, const QColor& background, const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so it is filled before the painter opens on it.
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

QPainterPath Wave(double baseline, double amplitude, double phase)
{
    QPainterPath path;
    for (int x = 6; x <= 29; ++x) {
        // Screen y grows downward, so subtracting lifts positive sine values. With baseline 10,
        // amplitude 4 and phase 0, x = 6 gives y = 10 and x = 10 gives about 6.1.
        const QPointF p(x, baseline - amplitude * std::sin((x - 6) * 0.45 + phase));
        if (x == 6)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

void DrawMagnifier(QPainter& painter, bool plus)
{
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(220, 235, 255));
    painter.drawEllipse(QPointF(13, 13), 9, 9);
    painter.setPen(QPen(QColor(90, 60, 20), 4, Qt::SolidLine, Qt::RoundCap));
    // The handle starts about 9.9 from the lens centre, at the outer edge of the radius-9 rim.
    painter.drawLine(QPointF(20, 20), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(8, 13), QPointF(18, 13));
    if (plus)
        painter.drawLine(QPointF(13, 8), QPointF(13, 18));
}

// The tip is point 0, 0, so scaling leaves it in place and translating by an origin puts the tip
// exactly there.
QPolygonF ArrowShape(double scale)
{
    const QPointF points[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {10, 18}, {7, 11}, {12, 11}};
    QPolygonF polygon;
    for (const QPointF& p : points)
        polygon << p * scale;
    return polygon;
}

void DrawArrow(QPainter& painter, const QPointF& origin, double scale)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(ArrowShape(scale).translated(origin));
}

QCursor ArrowWithSign(bool plus)
{
    const QPixmap pixmap = Draw(32, Qt::transparent, [plus](QPainter& painter) {
        // Turns off the smoothing Draw switched on, giving the cursor hard edges.
        painter.setRenderHint(QPainter::Antialiasing, false);
        DrawArrow(painter, {0, 0}, 1.0);
        painter.setPen(QPen(Qt::black, 2));
        // The sign is centred on 20, 22, clear of the arrow, which reaches only x = 12.
        painter.drawLine(15, 22, 25, 22);
        if (plus)
            painter.drawLine(20, 17, 20, 27);
    });
    return QCursor(pixmap, 0, 0);
}

} // namespace

QPixmap ApplicationIconPixmap(int size)
{
    return Draw(size, Qt::black, [size](QPainter& painter) {
        // Callers draw in 32-grid coordinates at any size: size 64 scales by 2, pen widths
        // included. The divisor is a double because integer division would give 0 below 32.
        painter.scale(size / 32.0, size / 32.0);
        painter.setPen(QPen(Qt::green, 2));
        painter.drawPath(Wave(10, 4, 0));
        painter.setPen(QPen(Qt::red, 2));
        painter.drawPath(Wave(21, 4, 1.5));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.drawLine(QPointF(4, 3), QPointF(4, 28));
        painter.drawLine(QPointF(4, 28), QPointF(30, 28));
    });
}

QIcon ApplicationIcon() { return QIcon(ApplicationIconPixmap(32)); }

QIcon ZoomInIcon() { return QIcon(Draw(32, Qt::transparent, [](QPainter& p) { DrawMagnifier(p, true); })); }

QIcon ZoomOutIcon() { return QIcon(Draw(32, Qt::transparent, [](QPainter& p) { DrawMagnifier(p, false); })); }

QIcon ArrowIcon()
{
    return QIcon(Draw(32, Qt::transparent, [](QPainter& painter) { DrawArrow(painter, {9, 4}, 1.2); }));
}

QCursor ZoomInCursor() { return ArrowWithSign(true); }

QCursor ZoomOutCursor() { return ArrowWithSign(false); }

QCursor MoveCursor()
{
    const QPixmap pixmap = Draw(32, Qt::transparent, [](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(10, 1), QPointF(10, 19));
        painter.drawLine(QPointF(1, 10), QPointF(19, 10));
        // Without a pen the heads keep their exact outline, with tips at 0 and 20 on both axes.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double c = 10;
        painter.drawPolygon(QPolygonF({QPointF(c, 0), QPointF(c - 4, 5), QPointF(c + 4, 5)}));
        painter.drawPolygon(QPolygonF({QPointF(c, 20), QPointF(c - 4, 15), QPointF(c + 4, 15)}));
        painter.drawPolygon(QPolygonF({QPointF(0, c), QPointF(5, c - 4), QPointF(5, c + 4)}));
        painter.drawPolygon(QPolygonF({QPointF(20, c), QPointF(15, c - 4), QPointF(15, c + 4)}));
    });
    return QCursor(pixmap, 10, 10);
}

} // namespace analyser
