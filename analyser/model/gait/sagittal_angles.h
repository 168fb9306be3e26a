#pragma once

#include "analyser/model/gait/leg_track.h"

#include <vector>

namespace analyser::cycles {

/// Sagittal joint angles of one leg in degrees, clinical signs: hip flexion, knee flexion and
/// ankle dorsiflexion positive. NaN where a joint the angle needs is missing.
struct SagittalAngles {
    double hip = std::numeric_limits<double>::quiet_NaN();
    double knee = std::numeric_limits<double>::quiet_NaN();
    double ankle = std::numeric_limits<double>::quiet_NaN();
};

/// The angles of one frame, for a walk in `direction` (+1 towards growing x, −1 the other way),
/// with image y growing downwards. Hip: the thigh (hip→knee) against the downward vertical,
/// knee forward positive. Knee: thigh angle − shank (knee→ankle) angle. Ankle: the foot line
/// (heel→toes) against the perpendicular of the shank, toes up positive, before any offset of
/// the marker placement is taken off.
SagittalAngles AnglesAt(const LegTrack& leg, std::size_t frame, int direction);

/// AnglesAt for every frame, with `ankleOffset` degrees taken off the ankle.
std::vector<SagittalAngles> LegAngles(const LegTrack& leg, int direction, double ankleOffset);

} // namespace analyser::cycles
