#include "markora/model/frame_image.h"

#include "markora/model/segmentation.h"

#include <algorithm>
#include <stdexcept>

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

void CFrameImage::Segment(CMarkerList& list) const
{
    const int w = std::max(Width(), 0);
    const int h = std::max(Height(), 0);
    if (pixels.size() < static_cast<std::size_t>(w) * h * 4)
        throw std::invalid_argument("frame image holds fewer pixels than its header says");
    SegmentPixels(pixels.data(), w, h, list);
}

} // namespace markora
