/*
 * Draws over a panel what a detection rule finds in its picture. The picture is first scored for
 * the marker colour; the tint and the rings are both taken from that scored view, so they rest on
 * the same values.
 */
#include "markora/ui/detection_preview.h"

#include "markora/model/frame_image.h"
#include "markora/model/robust_segmentation.h"

#include <QImage>
#include <QPainter>

namespace markora {

void PaintDetectionPreview(const CFrameImage& image, const BlobRule& rule, const MarkerColour& colour, QPainter& painter, QSize size)
{
    // view holds only a pointer to its pixels, so the buffer is kept here for as long as view is
    // used.
    std::vector<std::uint8_t> scores;
    const BgraView view = ScorePicture(ViewOf(image), colour, scores);
    if (view.width <= 0 || view.height <= 0)
        return;
    PixelRect area{0, 0, view.width, view.height};
    if (rule.roi)
        area = *rule.roi;
    QImage tint(view.width, view.height, QImage::Format_ARGB32);
    tint.fill(Qt::transparent);
    // The region is clipped to the picture: x 600 and width 100 on 640 columns cover 600 to 639.
    for (int y = std::max(0, area.y); y < std::min(view.height, area.y + area.height); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tint.scanLine(y));
        const std::uint8_t* row = view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride;
        for (int x = std::max(0, area.x); x < std::min(view.width, area.x + area.width); ++x)
            if (RedExcess(row + static_cast<std::ptrdiff_t>(x) * 4) >= rule.threshold)
                line[x] = qRgba(0, 255, 255, 160);
    }
    painter.drawImage(QRect(QPoint(0, 0), size), tint);

    const double sx = double(size.width()) / view.width, sy = double(size.height()) / view.height;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::yellow, 1));
    // The 0.5 aims at the middle of a pixel: at half scale blob x 10 lands on 5.25.
    for (const RedBlob& blob : RedBlobFinder::Find(view, rule))
        painter.drawEllipse(QPointF((blob.x + 0.5) * sx, (blob.y + 0.5) * sy), 6.0, 6.0);
    if (rule.roi) {
        painter.setPen(QPen(Qt::cyan, 1, Qt::DashLine));
        painter.drawRect(QRectF(area.x * sx, area.y * sy, area.width * sx, area.height * sy));
    }
}

} // namespace markora
