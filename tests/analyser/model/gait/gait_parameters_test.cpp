#include "analyser/model/gait/gait_parameters.h"

#include <gtest/gtest.h>

#include <map>

namespace analyser::cycles {
namespace {

using Values = std::map<std::string, std::optional<double>>;

Values Of(const std::vector<GaitParameter>& rows, const std::string& side)
{
    Values values;
    for (const GaitParameter& p : rows)
        if (p.side == side)
            values[p.name] = p.value;
    return values;
}

void ExpectValues(const Values& got, const Values& want, const std::string& what)
{
    for (const auto& [name, value] : want) {
        ASSERT_TRUE(got.count(name)) << what << " " << name;
        EXPECT_EQ(got.at(name).has_value(), value.has_value()) << what << " " << name;
        if (value && got.at(name)) {
            EXPECT_NEAR(*got.at(name), *value, 1e-9) << what << " " << name;
        }
    }
}

// A leg whose heel sits at x0 + stride · k at its k-th heel strike (over ground) or at x0.
LegTrack Heels(int frames, const std::vector<int>& strikes, double stride)
{
    LegTrack leg;
    leg.joints[kHeel].resize(frames);
    for (std::size_t k = 0; k < strikes.size(); ++k)
        leg.joints[kHeel][strikes[k]] = {100 + stride * static_cast<double>(k), 400};
    return leg;
}

// At 50 frames a second, strides of 50 frames: left strikes at 0, 50, 100 and leaves the ground
// at 30 and 80; right half a stride later. On one clock each stride has 5 frames of double
// support after heel strike and 5 before toe-off: 20 %.
TEST(GaitParameters, HandMadeEventsOnOneClock)
{
    const LegTrack left = Heels(160, {0, 50, 100}, 140), right = Heels(160, {25, 75, 125}, 140);
    const std::vector<LegTiming> legs{{Side::Left, {{0, 50, 100}, {30, 80}}, &left},
                                      {Side::Right, {{25, 75, 125}, {5, 55, 105}}, &right}};
    const Values want{{"cycles", 2},         {"cadence", 120}, {"stride_time", 1}, {"step_time", 0.5},
                      {"stance", 60},        {"swing", 40},    {"double_support", 20},
                      {"stride_length", 1.4}, {"speed", 1.4}};
    const auto rows = GaitParametersOf(legs, {50, true, 0.01});
    ExpectValues(Of(rows, "L"), want, "L");
    ExpectValues(Of(rows, "R"), want, "R");
    Values both = want;
    both["cycles"] = 4;
    ExpectValues(Of(rows, "both"), both, "both");
    EXPECT_EQ(rows.size(), 3 * GaitParameterNames().size());
}

// What the data cannot give is n/a: step time and double support without one clock, stride
// length and speed without calibration or on a treadmill (the heel comes back to its place).
TEST(GaitParameters, NotAvailableWithoutClockOrCalibration)
{
    const LegTrack overGround = Heels(160, {0, 50, 100}, 140), treadmill = Heels(160, {0, 50, 100}, 0);
    struct Case {
        bool sharedClock;
        std::optional<double> metresPerUnit;
        const LegTrack* track;
        bool step, length;
    };
    for (const Case c : {Case{false, 0.01, &overGround, false, true}, Case{true, std::nullopt, &overGround, true, false},
                         Case{true, 0.01, &treadmill, true, false}}) {
        const std::vector<LegTiming> legs{{Side::Left, {{0, 50, 100}, {30, 80}}, c.track},
                                          {Side::Right, {{25, 75, 125}, {5, 55, 105}}, c.track}};
        const Values l = Of(GaitParametersOf(legs, {50, c.sharedClock, c.metresPerUnit}), "L");
        EXPECT_EQ(l.at("step_time").has_value(), c.step);
        EXPECT_EQ(l.at("double_support").has_value(), c.step);
        EXPECT_EQ(l.at("stride_length").has_value(), c.length);
        EXPECT_EQ(l.at("speed").has_value(), c.length);
        EXPECT_NEAR(*l.at("stride_time"), 1, 1e-9);
    }
}

// One leg alone: its own rows and no "both".
TEST(GaitParameters, OneLegAlone)
{
    const auto rows = GaitParametersOf({{Side::Right, {{10, 38, 66}, {}}, nullptr}}, {25, false, std::nullopt});
    const Values r = Of(rows, "R");
    EXPECT_NEAR(*r.at("stride_time"), 28 / 25.0, 1e-12);
    EXPECT_FALSE(r.at("stance").has_value());
    EXPECT_TRUE(Of(rows, "both").empty());
    EXPECT_TRUE(Of(rows, "L").empty());
}

} // namespace
} // namespace analyser::cycles
