#pragma once

#include <QImage>

namespace markora {

class CFrameImage;

/// The frame's picture as it stands (W x H, top row first); null while it holds no picture.
QImage MakeFrameBitmap(const CFrameImage& image);

/// The frame's three colour histograms as a 255 x 192 picture of dots.
QImage MakeHistogramBitmap(const CFrameImage& image);

} // namespace markora
