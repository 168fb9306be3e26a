#include "markora/ui/frame_bitmap.h"

#include "markora/core/frame_image.h"
#include "markora/core/histogram_plot.h"

#include <cstring>

namespace markora {
namespace {

// Pixels of 4 bytes blue, green, red, 0 are 0x00RRGGBB words; Qt's RGB32 wants the top byte set.
QImage FromBgr0(const std::uint8_t* pixels, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        const std::uint8_t* src = pixels + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, src += 4)
            line[x] = 0xff000000u | (quint32(src[2]) << 16) | (quint32(src[1]) << 8) | src[0];
    }
    return image;
}

} // namespace

QImage MakeFrameBitmap(const CFrameImage& image)
{
    const int w = image.header.biWidth;
    const int h = image.header.biHeight;
    if (image.pixels.empty() || w <= 0 || h <= 0)
        return {};
    return FromBgr0(image.pixels.data(), w, h);
}

QImage MakeHistogramBitmap(const CFrameImage& image)
{
    return FromBgr0(HistogramPlot(image).data(), kHistogramPlotWidth, kHistogramPlotHeight);
}

} // namespace markora
