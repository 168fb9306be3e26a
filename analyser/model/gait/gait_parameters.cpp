/*
 * Turns the gait events of each leg into strides, and the strides into rows of averaged
 * parameters. StridesOf cuts a leg's recording at its heel strikes and fills in what the other leg
 * and the calibration allow; ParametersOfStrides then averages the strides per side and pooled. A
 * value that cannot be had stays an empty optional on the way, so it does not enter a mean as
 * zero. GaitParametersOf runs both steps for one recording, while a caller that pools recordings
 * can hand over its own strides.
 */
#include "analyser/model/gait/gait_parameters.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace analyser::cycles {
namespace {

std::optional<double> Mean(const std::vector<double>& values)
{
    if (values.empty())
        return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The first frame of `frames` inside (from, to), if any.
std::optional<int> FirstBetween(const std::vector<int>& frames, int from, int to)
{
    // The search relies on the rising order of the events and skips a frame equal to `from`; the
    // test below turns away one equal to `to`. Of the frames 90, 118 and 150, the range 100 to 130
    // gives 118.
    const auto it = std::upper_bound(frames.begin(), frames.end(), from);
    if (it == frames.end() || *it >= to)
        return std::nullopt;
    return *it;
}

// A stride over ground moves the planted heel on by well over a foot; on a treadmill it stays.
constexpr double kOverGroundMetres = 0.2;

// The known values of one field of the strides.
std::vector<double> Known(const std::vector<Stride>& strides, std::optional<double> Stride::*field)
{
    std::vector<double> values;
    // The test asks whether the value is present, so a measured 0 is kept.
    for (const Stride& s : strides)
        if (s.*field)
            values.push_back(*(s.*field));
    return values;
}

void Append(std::vector<GaitParameter>& rows, const std::string& side, const std::vector<Stride>& strides)
{
    const std::optional<double> stride = Mean(StrideValues(strides, "stride_time"));
    const std::optional<double> stance = Mean(Known(strides, &Stride::stance));
    const std::optional<double> length = Mean(Known(strides, &Stride::length));
    auto derived = [](std::optional<double> value, auto f) { return value ? std::optional<double>(f(*value)) : std::nullopt; };
    rows.push_back({side, "cycles", static_cast<double>(strides.size()), ""});
    rows.push_back({side, "cadence", derived(stride, [](double t) { return 120 / t; }), "steps/min"});
    rows.push_back({side, "stride_time", stride, "s"});
    rows.push_back({side, "step_time", Mean(Known(strides, &Stride::stepTime)), "s"});
    rows.push_back({side, "stance", stance, "%"});
    rows.push_back({side, "swing", derived(stance, [](double p) { return 100 - p; }), "%"});
    rows.push_back({side, "double_support", Mean(Known(strides, &Stride::doubleSupport)), "%"});
    rows.push_back({side, "stride_length", length, "m"});
    rows.push_back({side, "speed", length && stride ? std::optional<double>(*length / *stride) : std::nullopt, "m/s"});
}

} // namespace

const std::vector<std::string>& GaitParameterNames()
{
    static const std::vector<std::string> names{"cycles", "cadence", "stride_time", "step_time", "stance",
                                                "swing", "double_support", "stride_length", "speed"};
    return names;
}

std::vector<Stride> StridesOf(const LegTiming& leg, const LegTiming* other, const TimingContext& context)
{
    std::vector<Stride> strides;
    const std::vector<int>& strikes = leg.events.heelStrikes;
    const double fps = context.framesPerSecond;
    // Neighbouring strikes make a stride, so n strikes give n - 1. Writing the bound as `i + 1`
    // keeps an empty list from wrapping round the unsigned size.
    for (std::size_t i = 0; i + 1 < strikes.size(); ++i) {
        const int a = strikes[i], b = strikes[i + 1];
        Stride stride{a, b, (b - a) / fps, {}, {}, {}, {}};
        const std::optional<int> toeOff = FirstBetween(leg.events.toeOffs, a, b);
        if (toeOff)
            stride.stance = 100.0 * (*toeOff - a) / (b - a);
        if (other && context.sharedClock) {
            const std::optional<int> otherToeOff = FirstBetween(other->events.toeOffs, a, b);
            const std::optional<int> otherStrike = FirstBetween(other->events.heelStrikes, a, b);
            if (otherStrike)
                stride.stepTime = (b - *otherStrike) / fps;
            // With strikes at 100 and 130, the other foot's toe-off at 103 and strike at 115, and
            // this toe-off at 118, double support is (3 + 3) / 30 = 20 %. Events in another order
            // give no value, since a term could turn negative.
            if (toeOff && otherToeOff && otherStrike && *otherToeOff < *otherStrike && *otherStrike < *toeOff)
                stride.doubleSupport = 100.0 * ((*otherToeOff - a) + (*toeOff - *otherStrike)) / (b - a);
        }
        if (context.metresPerUnit && leg.track) {
            const PlanePoint& from = leg.track->At(kHeel, static_cast<std::size_t>(a));
            const PlanePoint& to = leg.track->At(kHeel, static_cast<std::size_t>(b));
            // The walk may go either way along x, hence the absolute value; it is used only once
            // both heel points prove present.
            const double metres = std::abs(to.x - from.x) * *context.metresPerUnit;
            if (from.Present() && to.Present() && metres > kOverGroundMetres)
                stride.length = metres;
        }
        strides.push_back(stride);
    }
    return strides;
}

// Derived values are taken stride by stride here, unlike in Append, so that they have a spread. A
// stride without the value adds nothing, so the result can be shorter than `strides`.
std::vector<double> StrideValues(const std::vector<Stride>& strides, const std::string& name)
{
    std::vector<double> values;
    for (const Stride& s : strides) {
        std::optional<double> value;
        if (name == "stride_time")
            value = s.seconds;
        else if (name == "cadence")
            value = 120 / s.seconds;
        else if (name == "step_time")
            value = s.stepTime;
        else if (name == "stance")
            value = s.stance;
        else if (name == "swing" && s.stance)
            value = 100 - *s.stance;
        else if (name == "double_support")
            value = s.doubleSupport;
        else if (name == "stride_length")
            value = s.length;
        else if (name == "speed" && s.length)
            value = *s.length / s.seconds;
        if (value)
            values.push_back(*value);
    }
    return values;
}

std::vector<GaitParameter> ParametersOfStrides(const std::vector<std::pair<Side, std::vector<Stride>>>& sides)
{
    std::vector<GaitParameter> rows;
    std::vector<Stride> both;
    for (const auto& [side, strides] : sides) {
        Append(rows, SideCode(side), strides);
        // Pooling strides instead of averaging the two sides lets each stride weigh the same:
        // three of 1.0 s and one of 1.2 s give 1.05 s, not 1.1 s.
        both.insert(both.end(), strides.begin(), strides.end());
    }
    if (sides.size() > 1)
        Append(rows, "both", both);
    return rows;
}

std::vector<GaitParameter> GaitParametersOf(const std::vector<LegTiming>& legs, const TimingContext& context)
{
    std::vector<std::pair<Side, std::vector<Stride>>> sides;
    for (const LegTiming& leg : legs) {
        const LegTiming* other = nullptr;
        for (const LegTiming& candidate : legs)
            if (candidate.side != leg.side)
                other = &candidate;
        sides.emplace_back(leg.side, StridesOf(leg, other, context));
    }
    return ParametersOfStrides(sides);
}

} // namespace analyser::cycles
