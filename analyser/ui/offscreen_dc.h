#pragma once

#include "analyser/ui/painter_surface.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace analyser {

/// Draws a picture off screen and copies it to the target in one step when it goes, so a
/// repaint never shows half a picture. The area starts filled with `background` and with
/// the graphs' 8-point font selected.
class COffscreenDC {
public:
    COffscreenDC(QPainter& target, const QRect& area, const QColor& background = Qt::white);
    ~COffscreenDC();
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    /// Draws in the target's coordinates: the area's top-left corner is its own.
    DrawingSurface& Surface() { return m_surface; }

    /// The font every text of the graphs uses.
    static QFont GraphFont();

private:
    QPainter& m_target;
    QRect m_area;
    QImage m_image;
    QPainter m_painter;
    CPainterSurface m_surface;
};

} // namespace analyser
