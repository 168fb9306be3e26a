#pragma once

#include "markora/model/marker.h"

#include <vector>

namespace markora {

/// Recordings shorter than this many frames are too short to tell a lamp from a marker at rest.
inline constexpr std::size_t kLeastFramesForStillBlobs = 50;

/// Drops the markers that keep their place through the recording: a place (within a pixel
/// either way) that holds a marker in three frames of four is a lamp, a sign or a spot on the
/// wall (the person walking past covers it for a while), not a marker on a walking leg, whose
/// foot rests for a step at most and whose hip bobs even on a treadmill. Recordings of fewer
/// than kLeastFramesForStillBlobs frames are left as they are.
void DropStillBlobs(std::vector<CMarkerList>& lists);

} // namespace markora
