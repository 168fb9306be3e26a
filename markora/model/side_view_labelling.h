#pragma once

#include "markora/model/joint_labels.h"
#include "markora/model/marker.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace markora {

/// The marker index of each joint (hip, knee, ankle, heel, toes) in one frame; -1 is a gap.
using JointMarkers = std::array<int, kJointCount>;

/// The most markers a frame may hold for its leg to be picked out of them.
inline constexpr std::size_t kMostLegCandidates = 12;

/// Five markers of a frame taken for a leg seen from the side.
struct Leg {
    std::array<int, kJointCount> markers{};  ///< top to bottom
    double misfit = 0;  ///< 0 for a leg of the usual shape, growing as it looks less like one
};

/// The five markers of a frame (5 … kMostLegCandidates markers) that best make a leg seen from
/// the side: thigh and shank about as long as each other and hanging down, both foot markers
/// near the ankle. None outside that range of markers.
std::optional<Leg> FindLeg(const CMarkerList& frame);

/// The walking direction of a side-view recording from frame `from` on: +1 towards growing x,
/// -1 towards smaller x. Two cues vote over the frames whose leg is found (FindLeg): where
/// the toes point (of the two lowest markers the toes are the one farther from the ankle, the
/// third from the top) and the motion (a foot moves forward while it is lifted, on a walkway
/// and on a treadmill alike). +1 when no frame tells.
int WalkingDirection(const std::vector<CMarkerList>& lists, std::size_t from);

/// The joints of a frame's leg (FindLeg) seen from the side: hip, knee and ankle from the
/// top, then heel and toes by their place along the walking direction (toes ahead); the other
/// markers are junk. All gaps when no leg is found.
JointMarkers SideViewJoints(const CMarkerList& frame, int direction);

} // namespace markora
