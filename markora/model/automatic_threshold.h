#pragma once

#include "markora/model/marker_colour.h"
#include "markora/model/red_blob_finder.h"

#include <optional>

namespace markora {

class CVideoStream;

/// The red-excess threshold of the stream's recording (ChooseThreshold) from a few frames
/// spread over it, decoded in parallel, counting only the pixels inside `roi` when given; of
/// the pixels' scores under `colour` for a marker colour other than red. 1 without video.
int AutomaticThreshold(const CVideoStream& stream, const std::optional<PixelRect>& roi, const MarkerColour& colour = {});

} // namespace markora
