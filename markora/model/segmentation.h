#pragma once

#include "markora/model/marker.h"

#include <cstdint>

namespace markora {

/// Finds the red blobs of a picture of `width` × `height` pixels, 4 bytes each (blue, green,
/// red, 0), top row first, and replaces `list` with one NOT ASSIGNED marker per blob.
/// A candidate is a pixel whose red exceeds its green, apart from the top row, the first pixel
/// of the second row and the bottom row. In scan order each candidate joins the blob of the
/// first earlier candidate nearer than 5 pixels, or opens a new one; blobs never merge.
/// Markers come in opening order, each on its blob's first reddest pixel with `peak` its red.
/// Time grows with the pixels plus the candidates, never with their square.
/// With `rows` (one flag a row), rows whose flag is 0 are known to hold no candidate and are
/// not looked at.
void SegmentPixels(const std::uint8_t* pixels, int width, int height, CMarkerList& list,
                   const std::uint8_t* rows = nullptr);

} // namespace markora
