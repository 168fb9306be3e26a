#pragma once

#include "tools/walkgen/walk_scene.h"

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

/// The true knee–ankle–toes angular velocity of the marked leg, as Analyser defines it from
/// marker positions: sample k is the change of the angle from frame first + k to first + k + 1,
/// in degrees per second; `frames` frames give frames − 1 samples.
std::vector<double> TrueKneeAnkleToesVelocity(const WalkScene& scene, int first, int frames, int fps);

/// Root mean square of a − b over the common length.
double RmsDifference(const std::vector<double>& a, const std::vector<double>& b);

} // namespace walkgen
