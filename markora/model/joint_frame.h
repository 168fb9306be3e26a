#pragma once

#include "markora/model/joint_labels.h"

#include <array>
#include <cstdint>
#include <optional>

namespace markora {

/// A joint's position in frame pixels (y downwards), as the joint-track file holds it.
struct JointPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const JointPoint&) const = default;
};

/// The five joints of one frame in slot order; an empty slot is a gap (no marker for the joint).
using JointFrame = std::array<std::optional<JointPoint>, kJointCount>;

} // namespace markora
