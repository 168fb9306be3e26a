#pragma once

#include "labfiles/lab_data.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace labfiles {

/// One of the file's axes with a sign: +X, −Y, …
struct SignedAxis {
    int axis = 1;  ///< 0 X, 1 Y, 2 Z
    int sign = 1;  ///< +1 or −1

    friend bool operator==(const SignedAxis&, const SignedAxis&) = default;
};

/// "X", "+y", "-Z" …; nothing for anything else.
std::optional<SignedAxis> ParseSignedAxis(std::string_view text);
/// "+X", "-Z" …
std::string SignedAxisText(SignedAxis axis);

/// The lab's directions for one trial, as unit vectors in the file's coordinates: forward
/// along the walk, up, and to the side (forward × up), so that (forward, up, side) is
/// right-handed like the file's (X, Y, Z).
struct SagittalAxes {
    std::array<double, 3> forward{1, 0, 0};
    std::array<double, 3> up{0, 1, 0};
    std::array<double, 3> side{0, 0, 1};
};

/// The vertical the joints give: the axis along which the hip lies furthest above the heel
/// over the trial, if along it the hip lies above the knee and the knee above the heel.
/// `joints` holds marker indices hip, knee, heel per leg (a leg left out is empty).
std::optional<SignedAxis> VerticalOfJoints(const LabData& data, const std::vector<std::array<std::size_t, 3>>& legs);

/// The walking direction over the floor (normal to `up`): the mean heel → toes line of the
/// legs (so a treadmill trial gives it), else the hip's travel; turned to point along its
/// larger component's positive side, so a walk along the file's X keeps X. `legs` holds
/// marker indices hip, heel, toes per leg.
SagittalAxes AxesOfWalk(const LabData& data, SignedAxis up, const std::vector<std::array<std::size_t, 3>>& legs);

} // namespace labfiles
