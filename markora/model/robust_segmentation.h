#pragma once

#include "markora/model/red_blob_finder.h"

namespace markora {

class CFrameImage;
class CMarkerList;

/// The decoded picture as the blob finder reads it. Throws std::invalid_argument when the
/// pixels do not fill the header's size.
BgraView ViewOf(const CFrameImage& image);

/// Replaces `list` with one NOT ASSIGNED marker per blob `rule` keeps, in the order the blobs'
/// first pixels are met from the top, each on its excess-weighted centre rounded to the
/// nearest pixel, with `peak` the blob's highest red.
void SegmentRobust(const CFrameImage& image, const BlobRule& rule, CMarkerList& list);

} // namespace markora
