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

/// How far the heel moves forward and back relative to the hip over the recording: the span of
/// its forward distance from the hip between the 10th and the 90th percentile, so that a step
/// to set the feet in a standing trial does not count; in the track's units, 0 without a heel
/// or hip.
double HeelTravel(const LegTrack& leg, int direction);

/// Less heel travel than this, in metres, is a standing trial: it has no gait events.
inline constexpr double kLeastHeelTravel = 0.2;

} // namespace analyser::cycles
