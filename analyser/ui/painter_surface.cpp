#include "analyser/ui/painter_surface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <functional>
#include <latch>
#include <stdexcept>
#include <vector>

namespace analyser {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

std::uint32_t ToPixel(Rgb c) { return qRgb(c.r, c.g, c.b); }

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
    const QTransform t = m_painter.deviceTransform();
    const bool transposed = t.m11() == 0 && t.m22() == 0 && t.m12() == 1 && t.m21() == 1 && t.type() != QTransform::TxProject;
    if (t.type() > QTransform::TxTranslate && !transposed)
        throw std::logic_error("the drawing surface only translates or transposes");
    return {reinterpret_cast<std::uint32_t*>(m_image.bits()), m_image.bytesPerLine() / 4, m_image.width(),
            m_image.height(), qRound(t.dx()), qRound(t.dy()), transposed};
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

void CPainterSurface::Rectangle(int left, int top, int right, int bottom, Rgb frame, Rgb fill)
{
    if (right <= left || bottom <= top)
        return;
    m_painter.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(fill));
    m_painter.setPen(QPen(ToQColor(frame), 0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void CPainterSurface::Text(Point topLeft, std::string_view text, Rgb colour, Rgb background)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(m_painter.font());
    const QRect box(topLeft.x, topLeft.y, metrics.horizontalAdvance(string), metrics.height());
    m_painter.fillRect(box, ToQColor(background));
    m_painter.setPen(ToQColor(colour));
    m_painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, string);
}

void CPainterSurface::Ellipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline)
{
    m_painter.setPen(QPen(ToQColor(outline), 1));
    m_painter.setBrush(ToQColor(fill));
    // The rectangle's right and bottom edges lie outside the figure, as in GDI.
    m_painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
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

namespace {

// A layer's picture, transposed so that the long vertical strokes of dense curves run along
// memory: the layer's column x is the image's row x − left.
struct LayerImage {
    QImage image;
    int left = 0, top = 0;
};

LayerImage DrawLayer(const Layer& layer, const QFont& font)
{
    LayerImage drawn{QImage(layer.bottom - layer.top, layer.right - layer.left, QImage::Format_ARGB32_Premultiplied),
                     layer.left, layer.top};
    drawn.image.fill(Qt::transparent);
    QPainter painter(&drawn.image);
    painter.setTransform(QTransform(0, 1, 1, 0, -layer.top, -layer.left));
    painter.setFont(font);
    CPainterSurface surface(painter);
    layer.draw(surface);
    return drawn;
}

// Runs job(0) … job(count − 1) on the thread pool and this thread; returns when all are done,
// throwing the first exception one of them threw.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& job)
{
    std::vector<std::exception_ptr> errors(count);
    std::latch done(static_cast<std::ptrdiff_t>(count));
    const auto run = [&](std::size_t i) {
        try {
            job(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
        done.count_down();
    };
    for (std::size_t i = 1; i < count; ++i)
        QThreadPool::globalInstance()->start([&run, i] { run(i); });
    if (count > 0)
        run(0);
    done.wait();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

// The drawing's rectangle that the layers cover.
QRect CoveredArea(const std::vector<LayerImage>& layers)
{
    QRect area;
    for (const LayerImage& layer : layers)
        if (!layer.image.isNull())
            area |= QRect(layer.left, layer.top, layer.image.height(), layer.image.width());
    return area;
}

// Everything a surface draws is opaque, so a layer's pixel either replaces the one beneath or
// leaves it. Drawing columns from…to − 1 of the layers are stacked first into one transposed
// picture, along memory, which is then copied into the target a band of columns at a time.
void StackColumns(const std::vector<LayerImage>& layers, const QRect& area, int from, int to, const PixelTarget& target)
{
    const int rows = area.height();
    std::vector<std::uint32_t> stack(static_cast<std::size_t>(to - from) * static_cast<std::size_t>(rows), 0);
    for (const LayerImage& layer : layers) {
        const int layerRows = layer.image.width();
        const int end = std::min(to, layer.left + layer.image.height());
        for (int x = std::max(from, layer.left); x < end; ++x) {
            const auto* source = reinterpret_cast<const std::uint32_t*>(layer.image.constScanLine(x - layer.left));
            std::uint32_t* column = stack.data() + static_cast<std::ptrdiff_t>(x - from) * rows + (layer.top - area.top());
            for (int r = 0; r < layerRows; ++r)
                column[r] = source[r] >> 24 != 0 ? source[r] : column[r];
        }
    }
    // Memory steps of one drawing column and one drawing row in the target.
    const std::ptrdiff_t columnStep = target.transposed ? target.stride : 1;
    const std::ptrdiff_t rowStep = target.transposed ? 1 : target.stride;
    const int columnOrigin = target.transposed ? target.originY : target.originX;
    const int rowOrigin = target.transposed ? target.originX : target.originY;
    const int firstColumn = std::max(from, -columnOrigin);
    const int endColumn = std::min(to, (target.transposed ? target.height : target.width) - columnOrigin);
    const int firstRow = std::max(area.top(), -rowOrigin);
    const int endRow = std::min(area.top() + rows, (target.transposed ? target.width : target.height) - rowOrigin);
    constexpr int kBand = 16;
    for (int band = firstColumn; band < endColumn; band += kBand)
        for (int y = firstRow; y < endRow; ++y) {
            std::uint32_t* row = target.pixels + (y + rowOrigin) * rowStep;
            for (int x = band; x < std::min(band + kBand, endColumn); ++x) {
                const std::uint32_t pixel = stack[static_cast<std::size_t>(x - from) * rows + (y - area.top())];
                if (pixel >> 24 != 0)
                    row[(x + columnOrigin) * columnStep] = pixel;
            }
        }
}

} // namespace

// The layers are drawn on the thread pool, each on a transparent image of its own, and then
// stacked in order, bands of columns at the same time.
void CPainterSurface::DrawLayers(std::span<const Layer> layers)
{
    std::vector<LayerImage> images(layers.size());
    const QFont font = m_painter.font();
    ForEachInParallel(layers.size(), [&](std::size_t i) {
        if (layers[i].right > layers[i].left && layers[i].bottom > layers[i].top)
            images[i] = DrawLayer(layers[i], font);
    });
    const QRect area = CoveredArea(images);
    const PixelTarget target = Target();
    constexpr int kColumns = 64;
    ForEachInParallel(static_cast<std::size_t>((area.width() + kColumns - 1) / kColumns), [&](std::size_t band) {
        const int from = area.left() + static_cast<int>(band) * kColumns;
        StackColumns(images, area, from, std::min(from + kColumns, area.left() + area.width()), target);
    });
}

} // namespace analyser
