#pragma once

#include <cstdint>
#include <vector>

namespace markora {

/// The reddest pixel of one blob: its position and red value.
struct BlobPeak {
    int x = 0;
    int y = 0;
    int peak = 0;
    bool operator==(const BlobPeak&) const = default;
};

/// Finds the red blobs of a picture of `width` × `height` pixels, 4 bytes each (blue, green,
/// red, 0), top row first. A candidate is a pixel whose red exceeds its green, apart from the
/// top row, the first pixel of the second row and the bottom row. In scan order each
/// candidate joins the blob of the first earlier candidate nearer than 5 pixels, or opens a
/// new one; blobs are never merged. `out` gets one entry per blob in opening order, on the
/// blob's first reddest pixel. Time grows with the pixels plus the candidates, never with
/// their square.
void SegmentPixels(const std::uint8_t* pixels, int width, int height, std::vector<BlobPeak>& out);

} // namespace markora
