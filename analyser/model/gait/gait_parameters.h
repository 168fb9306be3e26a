#pragma once

#include "analyser/model/gait/gait_events.h"
#include "analyser/model/gait/leg_track.h"

#include <optional>
#include <string>
#include <vector>

namespace analyser::cycles {

/// One spatio-temporal parameter of one side, or of both together ("both"); no value when the
/// data cannot give it ("n/a").
struct GaitParameter {
    std::string side;  ///< "L", "R" or "both"
    std::string name;  ///< cycles, cadence, stride_time, step_time, stance, swing, double_support, stride_length, speed
    std::optional<double> value;
    std::string unit;
};

/// What one leg contributes: its events, and its heel track where the data are calibrated.
struct LegTiming {
    Side side = Side::Left;
    GaitEvents events;
    const LegTrack* track = nullptr;  ///< for the stride length; may be null
};

/// How the legs' data relate.
struct TimingContext {
    double framesPerSecond = 25;
    bool sharedClock = false;               ///< frame f of one leg is frame f of the other
    std::optional<double> metresPerUnit;    ///< calibrated data: the length of one unit
};

/// The parameters of each leg and of both together, in the order of GaitParameterNames.
/// Stride time from heel strike to heel strike; cadence 120 / stride time (two steps a
/// stride); stance the share of the stride before toe-off, swing the rest. Step time (from the
/// other foot's heel strike) and double support (from heel strike to the other foot's toe-off,
/// plus from its heel strike to this foot's toe-off) need both legs on one clock; stride length
/// and speed need calibrated data of a walk over ground (the heel moves on between strikes).
std::vector<GaitParameter> GaitParametersOf(const std::vector<LegTiming>& legs, const TimingContext& context);

/// The parameter names in table order.
const std::vector<std::string>& GaitParameterNames();

} // namespace analyser::cycles
