#include "analyser/ui/painter_surface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QThreadPool>

#include <exception>
#include <latch>
#include <stdexcept>
#include <vector>

namespace analyser {
namespace {

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

std::uint32_t ToPixel(Colour c) { return qRgb(c.r, c.g, c.b); }

// The patterns of the classic one-pixel styled pens, in pixels on and off.
std::span<const int> DashPattern(PenStyle style)
{
    static constexpr int kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6};
    switch (style) {
    case PenStyle::Dash: return kDash;
    case PenStyle::Dot: return kDot;
    case PenStyle::DashDot: return kDashDot;
    case PenStyle::Solid: break;
    }
    return {};
}

QImage& ImageOf(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        throw std::invalid_argument("the drawing surface needs a painter on a QImage");
    auto& image = *static_cast<QImage*>(device);
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return image;
    default: throw std::invalid_argument("the drawing surface needs a 32-bit image");
    }
}

} // namespace

CPainterSurface::CPainterSurface(QPainter& painter) : m_painter(painter), m_image(ImageOf(painter))
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

PixelTarget CPainterSurface::Target() const
{
    const QTransform transform = m_painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        throw std::logic_error("the drawing surface only translates");
    return {reinterpret_cast<std::uint32_t*>(m_image.bits()), m_image.bytesPerLine() / 4, m_image.width(),
            m_image.height(), qRound(transform.dx()), qRound(transform.dy())};
}

void CPainterSurface::Line(Point from, Point to, const Pen& pen)
{
    const Point points[2] = {from, to};
    Polyline(points, pen);
}

void CPainterSurface::Polyline(std::span<const Point> points, const Pen& pen)
{
    DrawPixelPolyline(Target(), points, ToPixel(pen.colour), DashPattern(pen.style));
}

void CPainterSurface::Rectangle(int left, int top, int right, int bottom, Colour frame, Colour fill)
{
    if (right <= left || bottom <= top)
        return;
    m_painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(fill));
    m_painter.setPen(QPen(ToQColor(frame), 0));
    m_painter.setBrush(Qt::NoBrush);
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

// Each layer is drawn on a transparent image of its own, on the thread pool, and the images
// are stacked in order. Everything drawn is opaque, so stacking gives the pixels drawing one
// after another would.
void CPainterSurface::DrawLayers(std::span<const Layer> layers)
{
    const std::size_t count = layers.size();
    std::vector<QImage> images(count);
    std::vector<std::exception_ptr> errors(count);
    const QFont font = m_painter.font();
    std::latch done(static_cast<std::ptrdiff_t>(count));
    const auto draw = [&](std::size_t i) {
        const Layer& layer = layers[i];
        try {
            if (layer.right > layer.left && layer.bottom > layer.top) {
                QImage image(layer.right - layer.left, layer.bottom - layer.top, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.translate(-layer.left, -layer.top);
                painter.setFont(font);
                CPainterSurface surface(painter);
                layer.draw(surface);
                painter.end();
                images[i] = std::move(image);
            }
        } catch (...) {
            errors[i] = std::current_exception();
        }
        done.count_down();
    };
    for (std::size_t i = 1; i < count; ++i)
        QThreadPool::globalInstance()->start([&draw, i] { draw(i); });
    if (count > 0)
        draw(0);
    done.wait();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
    for (std::size_t i = 0; i < count; ++i)
        if (!images[i].isNull())
            m_painter.drawImage(QPoint(layers[i].left, layers[i].top), images[i]);
}

} // namespace analyser
