/*
 * Turns the recorded joints of each leg into filtered joints, a walking direction, angles and gait
 * events. Analyse handles the legs one after another and returns at the first that cannot be used,
 * so a result holds either every leg given or none. Within a leg the order matters: gaps are
 * bridged before filtering, and the direction is found before the heel travel, angles and events,
 * which depend on it. Summarise passes a finished analysis on to the session summary.
 */
#include "analyser/model/gait/gait_analysis.h"

#include "analyser/model/gait/gait_session.h"
#include "analyser/model/gait/gap_bridging.h"
#include "analyser/model/gait/number_text.h"
#include "analyser/model/gait/walking_direction.h"
#include "analyser/model/gait/zero_lag_filter.h"

#include "common/format_fixed.h"

#include <cmath>

namespace analyser::cycles {
namespace {

std::string LegName(const LegInput& leg)
{
    return std::string(SideCode(leg.side)) + " (" + leg.source + ")";
}

// Returns an empty text when each joint is present in at least one frame, which the caller takes
// as no problem. Names are joined as a sentence needs them: one gives "the A is", two "the A and B
// are", three "the A, B and C are".
std::string MissingJoints(const LegTrack& track)
{
    std::vector<std::string> missing;
    for (int j = 0; j < kJointCount; ++j) {
        bool seen = false;
        for (const PlanePoint& p : track.joints[j])
            seen = seen || p.Present();
        if (!seen)
            missing.emplace_back(JointName(j));
    }
    if (missing.empty())
        return {};
    std::string list;
    for (std::size_t i = 0; i < missing.size(); ++i)
        list += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return "the " + list + (missing.size() == 1 ? " is" : " are") + " missing in every frame";
}

// Filters x and y as separate signals. A joint that is not present becomes NaN in both, which
// splits the signal into the gap-free runs that are filtered on their own, so a gap does not leak
// into its neighbours.
LegTrack Filtered(const LegTrack& track, const ZeroLagLowPass& filter)
{
    LegTrack out;
    for (int j = 0; j < kJointCount; ++j) {
        const std::size_t n = track.joints[j].size();
        std::vector<double> x(n), y(n);
        for (std::size_t f = 0; f < n; ++f) {
            const bool present = track.joints[j][f].Present();
            x[f] = present ? track.joints[j][f].x : std::nan("");
            y[f] = present ? track.joints[j][f].y : std::nan("");
        }
        x = filter.FilterRuns(x);
        y = filter.FilterRuns(y);
        out.joints[j].resize(n);
        for (std::size_t f = 0; f < n; ++f)
            out.joints[j][f] = {x[f], y[f]};
    }
    return out;
}

} // namespace

common::Outcome<GaitAnalysis> Analyse(const GaitInput& input, const GaitOptions& options)
{
    if (input.legs.empty())
        return {std::nullopt, {common::StatusCode::NotEnoughData, "no leg to analyse: give a left or a right joint track"}};
    // The cut-off is checked against the frame rate before the filter is built from the same two
    // values.
    if (const std::string problem = ZeroLagLowPass::CutoffProblem(options.cutoffHz, input.framesPerSecond); !problem.empty())
        return {std::nullopt, {common::StatusCode::Malformed, "cannot filter at " + NumberText(options.cutoffHz) + " Hz: " + problem}};
    const ZeroLagLowPass filter(options.cutoffHz, input.framesPerSecond);
    GaitAnalysis analysis{input.framesPerSecond, input.sharedClock, input.metresPerUnit, {}};
    for (const LegInput& leg : input.legs) {
        const std::size_t frames = leg.track.FrameCount();
        if (frames < 2)
            return {std::nullopt, {common::StatusCode::NotEnoughData, LegName(leg) + ": " + std::to_string(frames) +
                                   " frame(s) only; gait cycles need a recording of several strides"}};
        if (const std::string missing = MissingJoints(leg.track); !missing.empty())
            return {std::nullopt, {common::StatusCode::NotEnoughData, LegName(leg) + ": " + missing}};
        // Bridging comes first, so that a short gap does not cut a joint into two runs that are
        // filtered apart. The longest gap bridged depends on the frame rate.
        LegAnalysis result{leg.side, leg.source,
                           Filtered(BridgeShortGaps(leg.track, LongestBridgedGap(input.framesPerSecond)), filter), 0, 0, {}, {}};
        // The sign found here orients the heel travel, the angles and the events below; 0 means
        // undecided and would make every forward distance 0.
        result.direction = WalkingDirection(result.filtered);
        if (result.direction == 0)
            return {std::nullopt, {common::StatusCode::NotEnoughData, LegName(leg) + ": the walking direction cannot be told (the toes are never ahead "
                                   "of or behind the heel, and the hip does not move)"}};
        // The least travel is given in metres, so this test needs the scale; without calibration a
        // standing trial is not refused here.
        if (input.metresPerUnit) {
            const double travel = HeelTravel(result.filtered, result.direction) * *input.metresPerUnit;
            if (travel < kLeastHeelTravel)
                return {std::nullopt, {common::StatusCode::NotEnoughData, LegName(leg) + ": the heel moves only " + common::FormatFixed(travel, 3)
                                       + " m forward and back relative to the hip over the trial, less than a walk's " + NumberText(kLeastHeelTravel)
                                       + " m: a standing trial has no gait cycles"}};
        }
        result.ankleOffset = options.ankleOffset;
        if (options.neutralFrame) {
            const int f = *options.neutralFrame;
            // The range test precedes the lookup, and a frame outside the recording gives NaN, so
            // it ends in the same refusal as a missing marker. The sign is tested before the cast
            // because a negative frame would turn into a huge index.
            const double neutral = f >= 0 && static_cast<std::size_t>(f) < frames
                ? AnglesAt(result.filtered, static_cast<std::size_t>(f), result.direction).ankle
                : std::nan("");
            if (!std::isfinite(neutral))
                return {std::nullopt, {common::StatusCode::NotEnoughData, LegName(leg) + ": no ankle angle in the neutral frame " + std::to_string(f) +
                                       " (the frame is outside the recording or a knee, ankle, heel or toes marker is missing)"}};
            // A neutral frame replaces options.ankleOffset, and each leg gets its own value from
            // its own filtered joints.
            result.ankleOffset = neutral;
        }
        result.angles = LegAngles(result.filtered, result.direction, result.ankleOffset);
        result.events = DetectEvents(result.filtered, result.direction, input.framesPerSecond);
        analysis.legs.push_back(std::move(result));
    }
    return {std::move(analysis), {}};
}

common::Outcome<GaitSummary> Summarise(const GaitAnalysis& analysis) { return SummariseSession({{analysis}, {}, {}}); }

} // namespace analyser::cycles
