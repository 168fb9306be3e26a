#pragma once

#include "analyser/model/gait/leg_track.h"

namespace analyser::cycles {

/// +1 when the person walks towards growing x (to the right of the picture), −1 towards
/// falling x, 0 when the track cannot tell. The toes lie ahead of the heel in most frames;
/// when the foot markers cannot decide, the hip's travel over the recording does.
int WalkingDirection(const LegTrack& leg);

} // namespace analyser::cycles
