#pragma once

#include "markora/model/marker_colour.h"
#include "markora/model/red_blob_finder.h"

namespace markora {

class CFrameImage;
class CMarkerList;

/// The decoded picture as the blob finder reads it. Throws std::invalid_argument when the
/// pixels do not fill the header's size.
BgraView ViewOf(const CFrameImage& image);

/// Replaces `list` with one NOT ASSIGNED marker per blob `rule` keeps of the pixels' scores
/// under `colour` (the red excess for red), in the order the blobs' first pixels are met from
/// the top, each on its score-weighted centre rounded to the nearest pixel (the centre itself
/// in `centre`), with `peak` the blob's highest red (highest score for the other colours).
void SegmentRobust(const CFrameImage& image, const BlobRule& rule, const MarkerColour& colour, CMarkerList& list);

} // namespace markora
