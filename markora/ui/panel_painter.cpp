#include "markora/ui/panel_painter.h"

#include "markora/core/frame_panel.h"
#include "markora/core/marker_drawing.h"
#include "markora/ui/frame_bitmap.h"
#include "markora/ui/qt_draw_surface.h"

#include <QPainter>

namespace markora {

void PaintPanel(const CFramePanel& panel, QPainter& painter, QSize size, bool histogram, int markerSize)
{
    const QImage bitmap = histogram ? MakeHistogramBitmap(panel.image) : MakeFrameBitmap(panel.image);
    if (!bitmap.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), bitmap);
    CQtDrawSurface surface(painter, size);
    DrawMarkers(panel, surface, markerSize, histogram);
}

} // namespace markora
