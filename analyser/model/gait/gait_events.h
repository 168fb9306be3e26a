#pragma once

#include "analyser/model/gait/leg_track.h"

#include <vector>

namespace analyser::cycles {

/// The gait events of one leg as frame numbers, each list rising.
struct GaitEvents {
    std::vector<int> heelStrikes;
    std::vector<int> toeOffs;
};

/// Finds the events from the foot markers relative to the hip, which serves a walkway and a
/// treadmill alike: the heel is furthest ahead of the hip at heel strike, the toes furthest
/// behind it at toe-off. An extreme counts when nothing within a quarter of a second on either
/// side passes it and it lies beyond the mean of its gap-free run.
GaitEvents DetectEvents(const LegTrack& leg, int direction, double framesPerSecond);

} // namespace analyser::cycles
