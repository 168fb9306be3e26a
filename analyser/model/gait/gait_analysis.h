#pragma once

#include "analyser/model/gait/gait_cycles.h"
#include "analyser/model/gait/gait_events.h"
#include "analyser/model/gait/gait_parameters.h"
#include "analyser/model/gait/leg_track.h"
#include "analyser/model/gait/sagittal_angles.h"

#include "common/status.h"

#include <optional>
#include <string>
#include <vector>

namespace analyser::cycles {

/// One leg's recorded joints and where they came from (named in messages).
struct LegInput {
    Side side = Side::Left;
    std::string source;
    LegTrack track;
};

/// The recordings to analyse: one or both legs at one frame rate.
struct GaitInput {
    double framesPerSecond = 25;
    std::vector<LegInput> legs;
    bool sharedClock = false;             ///< frame f of one leg is frame f of the other
    std::optional<double> metresPerUnit;  ///< the data are calibrated
    std::vector<std::string> notes;       ///< how the lab files' markers and axes were read
};

/// How to analyse them.
struct GaitOptions {
    double cutoffHz = 6;
    /// The frame of a neutral stance: its ankle angle becomes each leg's zero. Without it,
    /// ankleOffset degrees are taken off the ankle of both legs.
    std::optional<int> neutralFrame;
    double ankleOffset = 0;
};

/// One analysed leg: the filtered joints, the walking direction, the angles per frame and the
/// events (which the window may move by hand before summing up).
struct LegAnalysis {
    Side side = Side::Left;
    std::string source;
    LegTrack filtered;
    int direction = 1;
    double ankleOffset = 0;
    std::vector<SagittalAngles> angles;
    GaitEvents events;
};

struct GaitAnalysis {
    double framesPerSecond = 25;
    bool sharedClock = false;
    std::optional<double> metresPerUnit;
    std::vector<LegAnalysis> legs;
};

/// The cycles and parameters that the events of an analysis give.
struct GaitSummary {
    std::vector<CycleStatistics> cycles;  ///< one per side, the left first
    std::vector<GaitParameter> parameters;
    std::string stepTimeNote;  ///< why step time and double support are n/a, when they are
    std::string gapNote;       ///< how many cycles a joint missing for too long left out, per side
};

/// Bridges each joint's gaps of up to kLongestBridgedGapSeconds (BridgeShortGaps), filters every
/// joint (each gap-free run on its own), finds the walking direction, the angles
/// and the events of each leg. Refuses, naming the leg and what is missing, a leg of fewer than
/// two frames, a joint missing in every frame, a direction that cannot be told, a standing
/// trial (calibrated data whose heel travels less than kLeastHeelTravel relative to the hip),
/// a bad cut-off or a neutral frame without an ankle angle.
common::Outcome<GaitAnalysis> Analyse(const GaitInput& input, const GaitOptions& options);

/// The cycle statistics and the parameters from the analysis' events; refuses a leg without a
/// complete cycle (two heel strikes).
common::Outcome<GaitSummary> Summarise(const GaitAnalysis& analysis);

} // namespace analyser::cycles
