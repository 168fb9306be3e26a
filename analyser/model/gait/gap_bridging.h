#pragma once

#include "analyser/model/gait/leg_track.h"

namespace analyser::cycles {

/// The longest gap of a joint the analysis bridges; a cycle holding a longer one is left out.
constexpr double kLongestBridgedGapSeconds = 0.1;

/// The frames of kLongestBridgedGapSeconds at `framesPerSecond` (whole frames, at least 0).
int LongestBridgedGap(double framesPerSecond);

/// `track` with each joint's gaps of at most `longestGap` frames between two seen frames filled
/// along the straight line between them; longer gaps, and gaps at either end, stay gaps.
LegTrack BridgeShortGaps(const LegTrack& track, int longestGap);

/// Whether any joint of `track` is missing in one of the frames first … last.
bool JointMissing(const LegTrack& track, int first, int last);

} // namespace analyser::cycles
