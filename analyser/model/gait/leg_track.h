#pragma once

#include "jointtrack/joint_names.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace analyser::cycles {

/// The five joints of one leg, in the order the joint-track file holds them.
enum Joint { kHip, kKnee, kAnkle, kHeel, kToes, kJointCount };

using jointtrack::JointName;

/// A point of the side view in the recording's units (pixels: x right, y down); a gap where
/// the marker was not seen has both coordinates NaN.
struct PlanePoint {
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();

    bool Present() const { return std::isfinite(x) && std::isfinite(y); }
};

/// One leg's five joints over the frames of a recording.
struct LegTrack {
    std::array<std::vector<PlanePoint>, kJointCount> joints;

    std::size_t FrameCount() const { return joints[kHip].size(); }
    const PlanePoint& At(int joint, std::size_t frame) const { return joints.at(static_cast<std::size_t>(joint)).at(frame); }
};

/// The two sides; slots 0–4 of a joint-track file are the left leg, 5–9 the right one.
enum class Side { Left, Right };

inline const char* SideCode(Side side) { return side == Side::Left ? "L" : "R"; }

} // namespace analyser::cycles
