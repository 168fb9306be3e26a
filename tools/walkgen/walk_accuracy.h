#pragma once

#include "tools/walkgen/walk_scene.h"

#include <array>
#include <optional>
#include <vector>

namespace walkgen {

/// How well the markers found in a recording match the truth.
struct MarkerAccuracy {
    double meanError = 0;        ///< pixels, over the markers of frames with exactly five
    double maxError = 0;         ///< pixels
    double fiveMarkerShare = 0;  ///< frames with exactly five markers / frames
    int worstFrame = -1;         ///< the frame of maxError, or of the first wrong count
};

/// Compares `found[f]`, the marker centres of frame f in list order, with the truth: a frame
/// with exactly five markers is matched in order (hip, knee, ankle, heel, toes), so a marker
/// handed on in the wrong place counts as far off.
MarkerAccuracy CompareMarkers(const WalkScene& scene, const std::vector<std::vector<PixelPoint>>& found);

/// How well joints found by their labels match the truth.
struct JointAccuracy {
    double rightShare = 0;   ///< frames whose five joints all lie within the tolerance / frames
    double meanError = 0;    ///< pixels, over the joints found
    int gaps = 0;            ///< (frame, joint) pairs without a position
    int firstWrongFrame = -1;
};

/// One frame's joints in the truth's order (hip, knee, ankle, heel, toes); empty for a gap.
using FoundJoints = std::array<std::optional<PixelPoint>, kMarkerCount>;

/// Compares `found[f]` with the truth of frame f; a gap counts as wrong.
JointAccuracy CompareJoints(const WalkScene& scene, const std::vector<FoundJoints>& found, double tolerance = 3);

/// The true knee–ankle–toes angular velocity of the marked leg, as Analyser defines it from
/// marker positions: sample k is the change of the angle from frame first + k to first + k + 1,
/// in degrees per second; `frames` frames give frames − 1 samples.
std::vector<double> TrueKneeAnkleToesVelocity(const WalkScene& scene, int first, int frames, int fps);

/// Root mean square of a − b over the common length.
double RmsDifference(const std::vector<double>& a, const std::vector<double>& b);

} // namespace walkgen
