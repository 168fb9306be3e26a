/*
 * Paints the icon and cursors with QPainter, so no image files are needed. Each picture starts
 * from a transparent canvas, and the shapes use coordinates on a 32 × 32 grid. As pixmaps, they
 * need a running GUI application.
 */
#include "skelvio/ui/skelvio_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace skelvio {

namespace {

QPixmap Canvas(int size)
{
    // A new pixmap's content is undefined until it is filled.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap SkelvioIconPixmap(int size)
{
    QPixmap pixmap = Canvas(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in 32-unit coordinates; at size 16 the scale is 0.5.
    p.scale(size / 32.0, size / 32.0);
    p.setBrush(QColor(43, 140, 247));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(0, 0, 32, 32, 5, 5);
    p.setBrush(Qt::white);
    // With the origin moved to the centre, the bone is drawn lying flat and the rotation tilts it.
    p.translate(16, 16);
    p.rotate(-45);
    p.drawRect(-9, -2, 18, 4);
    for (int end : {-10, 10}) {
        p.drawEllipse(QPointF(end, -3), 3.5, 3.5);
        p.drawEllipse(QPointF(end, 3), 3.5, 3.5);
    }
    p.end();
    return pixmap;
}

QIcon SkelvioIcon() { return QIcon(SkelvioIconPixmap(32)); }

QCursor NormalCursor()
{
    QPixmap pixmap = Canvas(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF arrow[] = {{1, 1}, {1, 18}, {5.5, 14}, {9, 21}, {12, 19.5}, {8.5, 13}, {14, 13}};
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow, 7);
    // The hot spot is the arrow's tip, at (1, 1).
    return QCursor(pixmap, 1, 1);
}

QCursor FallbackDragCursor()
{
    QPixmap pixmap = Canvas(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arc;
    arc.arcMoveTo(6, 6, 20, 20, 120);
    arc.arcTo(6, 6, 20, 20, 120, 280);
    // The wide white pass goes first and the narrow black one over it, leaving a white rim of (5 -
    // 2.5) / 2 = 1.25 on each side, visible on dark backgrounds.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 5.0}, std::pair{QColor(Qt::black), 2.5}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setBrush(colour == Qt::white ? Qt::white : Qt::black);
        const QPointF head[] = {{8, 3}, {14, 10}, {5, 12}};
        p.drawPolygon(head, 3);
    }
    return QCursor(pixmap, 16, 16);
}

} // namespace skelvio
