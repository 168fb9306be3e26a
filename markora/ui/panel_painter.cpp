#include "markora/ui/panel_painter.h"

#include "markora/model/frame_panel.h"
#include "markora/model/marker_drawing.h"
#include "markora/ui/frame_bitmap.h"
#include "markora/ui/qt_draw_surface.h"

#include <QPainter>

namespace markora {
namespace {

// The picture stretched to the panel as drawing its bitmap would: the scaling reads the decoded
// pixels where they are, so a Full HD frame is not copied whole for a panel a tenth its width.
// Its 0x00RRGGBB words lack the top byte Qt's RGB32 wants, which is set on the panel-size
// result only.
void DrawFrame(const CFrameImage& image, QPainter& painter, QSize size)
{
    const int w = image.header.biWidth;
    const int h = image.header.biHeight;
    if (w <= 0 || h <= 0 || image.pixels.size() < std::size_t(w) * h * 4 || size.isEmpty())
        return;
    const QImage source(image.pixels.data(), w, h, w * 4, QImage::Format_RGB32);
    QImage stretched(size, QImage::Format_RGB32);
    {
        QPainter scaler(&stretched);
        scaler.drawImage(QRect(QPoint(0, 0), size), source);
    }
    for (int y = 0; y < stretched.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(stretched.scanLine(y));
        for (int x = 0; x < stretched.width(); ++x)
            line[x] |= 0xff000000u;
    }
    painter.drawImage(QPoint(0, 0), stretched);
}

} // namespace

void PaintPanel(const CFramePanel& panel, QPainter& painter, QSize size, bool histogram, int markerSize)
{
    if (histogram) {
        const QImage bitmap = MakeHistogramBitmap(panel.image);
        if (!bitmap.isNull())
            painter.drawImage(QRect(QPoint(0, 0), size), bitmap);
    } else {
        DrawFrame(panel.image, painter, size);
    }
    CQtDrawSurface surface(painter);
    DrawMarkers(panel, surface, size.width(), size.height(), markerSize, histogram);
}

} // namespace markora
