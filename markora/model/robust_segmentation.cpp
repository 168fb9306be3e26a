/*
 * Turns a decoded frame into markers: the image is wrapped as a view, scored by colour, searched
 * for blobs, and each blob becomes one unassigned marker.
 */
#include "markora/model/robust_segmentation.h"

#include "markora/model/frame_image.h"
#include "markora/model/marker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace markora {

BgraView ViewOf(const CFrameImage& image)
{
    const int w = std::max(image.Width(), 0);
    const int h = std::max(image.Height(), 0);
    if (image.pixels.size() < static_cast<std::size_t>(w) * h * 4)
        throw std::invalid_argument("frame image holds fewer pixels than its header says");
    // The view borrows the image's pixels, so the image must outlive it and its buffer must not be
    // resized meanwhile.
    return {image.pixels.data(), w, h, static_cast<std::ptrdiff_t>(w) * 4};
}

void SegmentRobust(const CFrameImage& image, const BlobRule& rule, const MarkerColour& colour, CMarkerList& list)
{
    thread_local std::vector<std::uint8_t> scores;
    const std::vector<RedBlob> blobs = RedBlobFinder::Find(ScorePicture(ViewOf(image), colour, scores), rule);
    // Cleared only after the search, so an exception from it leaves the old markers in place.
    list.clear();
    for (const RedBlob& blob : blobs)
        list.push_back({.x = static_cast<std::int32_t>(std::lround(blob.x)),
                        .y = static_cast<std::int32_t>(std::lround(blob.y)),
                        .selected = false,
                        .label = NOT_ASSIGNED,
                        .peak = blob.peak,
                        .centre = SubPixel{blob.x, blob.y}});
}

} // namespace markora
