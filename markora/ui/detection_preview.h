#pragma once

#include "markora/model/marker_colour.h"
#include "markora/model/red_blob_finder.h"

#include <QSize>

class QPainter;

namespace markora {

class CFrameImage;

/// Shows over a panel stretched to `size` what `rule` makes of its picture: the marker pixels
/// tinted, each blob that counts ringed, and the region's outline.
void PaintDetectionPreview(const CFrameImage& image, const BlobRule& rule, const MarkerColour& colour, QPainter& painter, QSize size);

} // namespace markora
