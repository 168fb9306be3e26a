#pragma once

#include "tools/walkgen/walk_scene.h"

#include <filesystem>
#include <string>
#include <vector>

namespace walkgen {

/// Where the stance of the curves' cycle ends: toe-off at 62 % of the cycle, as in the
/// normative walk the curves follow (their cycle starts at initial contact).
constexpr double kToeOffPhase = 0.62;

/// One gait event of the marked leg, on the recording's own frame clock.
struct TrueEvent {
    bool heelStrike = true;  ///< otherwise a toe-off
    double frame = 0;        ///< the exact moment in frames; the event's frame is the nearest one
};

/// The marked leg's heel strikes (start of each cycle) and toe-offs within frames 0 … frames − 1
/// of camera `camera`'s recording, in time order.
std::vector<TrueEvent> TrueEvents(const WalkSettings& settings, int camera, int frames);

/// Writes them as CSV: event (heel_strike or toe_off), frame (the nearest), exact_frame.
/// An empty string on success, otherwise what went wrong.
std::string WriteEventTruthCsv(const WalkSettings& settings, int camera, const std::filesystem::path& path);

} // namespace walkgen
