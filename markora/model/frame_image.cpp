#include "markora/model/frame_image.h"

namespace markora {

void CFrameImage::CopyFrom(const CFrameImage& other)
{
    if (this == &other)
        return;
    header = other.header;
    // Assignment reuses this image's buffer when the sizes match and stays safe when they do
    // not (an image that never decoded has no buffer to copy into).
    pixels = other.pixels;
    histograms = other.histograms;
}

} // namespace markora
