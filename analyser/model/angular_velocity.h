#pragma once

#include "analyser/model/gait_record.h"

namespace analyser {

/// Angle in degrees (0–180) between the vectors (a, b) and (c, d); 0 when either has length 0.
/// The cosine is clamped to [−1, 1], so (anti)parallel vectors give exactly 0 or 180 despite
/// rounding.
double AngleBetween(double a, double b, double c, double d);

/// Fills the UR curves of `y` (x–y plane angles) and `z` (x–z plane angles) from the joint
/// samples of the three per-axis records of one file: sample k is the change of the
/// knee–ankle–toes / knee–ankle–heel angle from frame k to k+1, in degrees per second.
void ComputeAngularVelocities(const GaitRecord& x, GaitRecord& y, GaitRecord& z);

} // namespace analyser
