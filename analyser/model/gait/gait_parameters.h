#pragma once

#include "analyser/model/gait/gait_events.h"
#include "analyser/model/gait/leg_track.h"

#include <optional>
#include <string>
#include <utility>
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

/// One stride of one leg, from heel strike `start` to the next at `end`, with what the data
/// give of it (see GaitParametersOf).
struct Stride {
    int start = 0;
    int end = 0;
    double seconds = 0;
    std::optional<double> stance, stepTime, doubleSupport, length;
};

/// The strides of `leg`; `other` is the other leg of the same recording, or null.
std::vector<Stride> StridesOf(const LegTiming& leg, const LegTiming* other, const TimingContext& context);

/// The parameters of each side's strides (pooled from any recordings) in the order given, and
/// of all of them together ("both") when there are two sides.
std::vector<GaitParameter> ParametersOfStrides(const std::vector<std::pair<Side, std::vector<Stride>>>& sides);

/// One value per stride of parameter `name` (cadence 120 / its stride time, swing 100 − its
/// stance, speed its length / its time), for the spread of a parameter; none for "cycles".
std::vector<double> StrideValues(const std::vector<Stride>& strides, const std::string& name);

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
