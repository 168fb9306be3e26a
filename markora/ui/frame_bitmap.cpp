#include "markora/ui/frame_bitmap.h"

#include "markora/model/frame_image.h"
#include "markora/model/histogram_plot.h"

#include <cstring>

namespace markora {
namespace {

// Pixels of 4 bytes blue, green, red, 0 are 0x00RRGGBB words; Qt's RGB32 wants the top byte
// set, or the zero travels on as transparency into whatever the picture is drawn on.
QImage FromBgr0(const std::uint8_t* pixels, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        std::memcpy(line, pixels + y * rowBytes, rowBytes);
        for (int x = 0; x < width; ++x)
            line[x] |= 0xff000000u;
    }
    return image;
}

} // namespace

QImage MakeFrameBitmap(const CFrameImage& image)
{
    const int w = image.header.biWidth;
    const int h = image.header.biHeight;
    if (w <= 0 || h <= 0 || image.pixels.size() < std::size_t(w) * h * 4)
        return {};
    return FromBgr0(image.pixels.data(), w, h);
}

QImage MakeHistogramBitmap(const CFrameImage& image)
{
    return FromBgr0(HistogramPlot(image).data(), kHistogramPlotWidth, kHistogramPlotHeight);
}

} // namespace markora
