#pragma once

#include "markora/model/marker.h"

#include "jointtrack/joint_names.h"

#include <algorithm>
#include <cstdint>

namespace markora {

/// The five joints of one leg, in the slot order of a joint-track half.
inline constexpr int kJointCount = 5;

/// The joint a label code stands for (PELVIS hip 0, FEMUR knee 1, LOWER_LEG ankle 2, FOOT heel 3,
/// TOE toes 4); -1 for NOT ASSIGNED, TALUS and any other code. Every use of labels as joints
/// goes through this one mapping.
constexpr int JointOfLabel(std::int32_t label)
{
    switch (label) {
    case PELVIS: return 0;
    case FEMUR: return 1;
    case LOWER_LEG: return 2;
    case FOOT: return 3;
    case TOE: return 4;
    }
    return -1;
}

/// The label code of joint 0 … 4 (the inverse of JointOfLabel); NOT_ASSIGNED outside.
constexpr std::int32_t LabelOfJoint(int joint)
{
    constexpr std::int32_t labels[kJointCount] = {PELVIS, FEMUR, LOWER_LEG, FOOT, TOE};
    return joint >= 0 && joint < kJointCount ? labels[joint] : NOT_ASSIGNED;
}

using jointtrack::JointName;

/// Whether any marker of `frame` carries a joint's label.
inline bool HasJointLabel(const CMarkerList& frame)
{
    return std::ranges::any_of(frame, [](const CMarker& m) { return JointOfLabel(m.label) >= 0; });
}

} // namespace markora
