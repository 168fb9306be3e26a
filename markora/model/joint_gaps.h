#pragma once

#include "markora/model/marker.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace markora {

class CFramePanel;

/// The frames from the first to the last that carry a joint label: the tracked stretch.
struct JointSpan {
    std::size_t first = 0;
    std::size_t last = 0;
};

/// The gaps of a stream's tracked stretch: joints of a frame that no marker carries.
struct JointGapCount {
    std::optional<JointSpan> span;  ///< none while no marker carries a joint label
    int gaps = 0;                   ///< (frame, joint) pairs without a marker
    int framesWithGaps = 0;
    std::size_t firstGapFrame = 0;  ///< meaningful when gaps > 0
};

// Frame numbers are positions in `lists`: given a stream's FrameLists(), its relative frames.
std::optional<JointSpan> FindJointSpan(std::span<const CMarkerList> lists);
JointGapCount CountJointGaps(std::span<const CMarkerList> lists);

/// The joints (0 … 4) no marker of `frame` carries, in joint order; none outside the stream's
/// tracked stretch.
std::vector<int> MissingJoints(std::span<const CMarkerList> lists, std::size_t frame);

/// "Missing: heel, toes" for the frame dialog; empty when nothing is missing.
std::string MissingJointsText(const std::vector<int>& joints);

/// The frame dialog's line for the frame `panel` shows: what it lacks when Track labelled its
/// stream, empty otherwise.
std::string FrameGapText(const CFramePanel& panel);

/// The status line of stream n: "Stream 1: 250 frames tracked, the leg fully seen in 248
/// frames, 3 joint gaps in 2 frames, the first at frame 17", "... no joint gaps"; empty without
/// a tracked stretch.
std::string GapStatusText(int n, const JointGapCount& count);

} // namespace markora
