/*
 * Draws the leg icon in code on a 32 by 32 grid and scales it to the pixel size asked for, so one
 * set of coordinates serves each size the icon holds.
 */
#include "markora/ui/markora_icon.h"

#include <QPainter>
#include <QPixmap>

namespace markora {

QPixmap MarkoraIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At 48 pixels the factor is 1.5, so the hip at (12, 5) lands on (18, 7.5).
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    const QPointF hip(12, 5), knee(17, 16), ankle(13, 27), toe(22, 28);
    p.drawLine(hip, knee);
    p.drawLine(knee, ankle);
    p.drawLine(ankle, toe);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 20, 20));
    for (QPointF joint : {hip, knee, ankle})
        p.drawEllipse(joint, 3.5, 3.5);
    return pixmap;
}

QIcon MarkoraIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(MarkoraIconPixmap(size));
    return icon;
}

} // namespace markora
