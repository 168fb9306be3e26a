#pragma once

#include "markora/model/joint_frame.h"
#include "markora/model/marker.h"

#include <span>
#include <vector>

namespace markora {

/// The five joints of every frame of a stream, and which frames needed repair.
struct JointAlignment {
    std::vector<JointFrame> frames; ///< one per marker list, in the same order
    /// Ascending indices of the frames not taken whole: a joint is a gap or a marker was left out.
    std::vector<int> repairedFrames;
};

/// Turns marker lists into five joints per frame.
///
/// byLabel: every frame by label (JointOfLabel); joint k is the marker labelled with it, gaps
/// where no marker carries the label.
///
/// Otherwise:
/// - a frame of exactly five markers is taken in list order (joint k = marker k);
/// - a frame whose markers carry joint labels is taken by label;
/// - any other frame takes the markers that continue the neighbouring frame's joints best: the
///   one-to-one assignment of markers to joints with the least total distance to each joint's
///   last known position; with fewer markers than joints the rest are gaps, extra markers are
///   left out. Frames before the first five-marker or labelled frame continue it backwards;
///   with no such frame at all the first frame with markers is taken in list order.
/// An empty frame is all gaps. Where two markers carry one label, the one nearer that joint's
/// last known position is taken (the first in list order while none is known).
JointAlignment AlignJoints(std::span<const CMarkerList> lists, bool byLabel);

} // namespace markora
