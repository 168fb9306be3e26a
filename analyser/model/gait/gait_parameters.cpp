#include "analyser/model/gait/gait_parameters.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace analyser::cycles {
namespace {

// Per-stride samples of one leg, in seconds, percent or metres.
struct StrideSamples {
    int cycles = 0;
    std::vector<double> strideTime, stepTime, stance, doubleSupport, strideLength;
};

std::optional<double> Mean(const std::vector<double>& values)
{
    if (values.empty())
        return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The first frame of `frames` inside (from, to), if any.
std::optional<int> FirstBetween(const std::vector<int>& frames, int from, int to)
{
    const auto it = std::upper_bound(frames.begin(), frames.end(), from);
    if (it == frames.end() || *it >= to)
        return std::nullopt;
    return *it;
}

// A stride over ground moves the planted heel on by well over a foot; on a treadmill it stays.
constexpr double kOverGroundMetres = 0.2;

StrideSamples SamplesOf(const LegTiming& leg, const LegTiming* other, const TimingContext& context)
{
    StrideSamples samples;
    const std::vector<int>& strikes = leg.events.heelStrikes;
    const double fps = context.framesPerSecond;
    for (std::size_t i = 0; i + 1 < strikes.size(); ++i) {
        const int a = strikes[i], b = strikes[i + 1];
        ++samples.cycles;
        samples.strideTime.push_back((b - a) / fps);
        const std::optional<int> toeOff = FirstBetween(leg.events.toeOffs, a, b);
        if (toeOff)
            samples.stance.push_back(100.0 * (*toeOff - a) / (b - a));
        if (other && context.sharedClock) {
            const std::optional<int> otherToeOff = FirstBetween(other->events.toeOffs, a, b);
            const std::optional<int> otherStrike = FirstBetween(other->events.heelStrikes, a, b);
            if (otherStrike)
                samples.stepTime.push_back((b - *otherStrike) / fps);
            if (toeOff && otherToeOff && otherStrike && *otherToeOff < *otherStrike && *otherStrike < *toeOff)
                samples.doubleSupport.push_back(100.0 * ((*otherToeOff - a) + (*toeOff - *otherStrike)) / (b - a));
        }
        if (context.metresPerUnit && leg.track) {
            const PlanePoint& from = leg.track->At(kHeel, static_cast<std::size_t>(a));
            const PlanePoint& to = leg.track->At(kHeel, static_cast<std::size_t>(b));
            const double metres = std::abs(to.x - from.x) * *context.metresPerUnit;
            if (from.Present() && to.Present() && metres > kOverGroundMetres)
                samples.strideLength.push_back(metres);
        }
    }
    return samples;
}

void Append(std::vector<GaitParameter>& rows, const std::string& side, const StrideSamples& s)
{
    const std::optional<double> stride = Mean(s.strideTime);
    const std::optional<double> stance = Mean(s.stance);
    const std::optional<double> length = Mean(s.strideLength);
    auto derived = [](std::optional<double> value, auto f) { return value ? std::optional<double>(f(*value)) : std::nullopt; };
    rows.push_back({side, "cycles", s.cycles, ""});
    rows.push_back({side, "cadence", derived(stride, [](double t) { return 120 / t; }), "steps/min"});
    rows.push_back({side, "stride_time", stride, "s"});
    rows.push_back({side, "step_time", Mean(s.stepTime), "s"});
    rows.push_back({side, "stance", stance, "%"});
    rows.push_back({side, "swing", derived(stance, [](double p) { return 100 - p; }), "%"});
    rows.push_back({side, "double_support", Mean(s.doubleSupport), "%"});
    rows.push_back({side, "stride_length", length, "m"});
    rows.push_back({side, "speed", length && stride ? std::optional<double>(*length / *stride) : std::nullopt, "m/s"});
}

void Join(std::vector<double>& into, const std::vector<double>& more) { into.insert(into.end(), more.begin(), more.end()); }

} // namespace

const std::vector<std::string>& GaitParameterNames()
{
    static const std::vector<std::string> names{"cycles", "cadence", "stride_time", "step_time", "stance",
                                                "swing", "double_support", "stride_length", "speed"};
    return names;
}

std::vector<GaitParameter> GaitParametersOf(const std::vector<LegTiming>& legs, const TimingContext& context)
{
    std::vector<GaitParameter> rows;
    StrideSamples both;
    for (const LegTiming& leg : legs) {
        const LegTiming* other = nullptr;
        for (const LegTiming& candidate : legs)
            if (candidate.side != leg.side)
                other = &candidate;
        const StrideSamples samples = SamplesOf(leg, other, context);
        Append(rows, SideCode(leg.side), samples);
        both.cycles += samples.cycles;
        Join(both.strideTime, samples.strideTime);
        Join(both.stepTime, samples.stepTime);
        Join(both.stance, samples.stance);
        Join(both.doubleSupport, samples.doubleSupport);
        Join(both.strideLength, samples.strideLength);
    }
    if (legs.size() > 1)
        Append(rows, "both", both);
    return rows;
}

} // namespace analyser::cycles
