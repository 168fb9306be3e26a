#include "analyser/model/gait/zero_lag_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace analyser::cycles {
namespace {

std::vector<double> Sine(double hz, double sampleHz, int n, double phase = 0)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = std::sin(2 * std::numbers::pi * hz * i / sampleHz + phase);
    return v;
}

// Amplitude and phase of the output's component at `hz` over the middle half, by projection.
std::pair<double, double> Component(const std::vector<double>& v, double hz, double sampleHz)
{
    const int n = static_cast<int>(v.size());
    double s = 0, c = 0;
    const int from = n / 4, to = from + static_cast<int>(std::lround(std::floor((n / 2) * hz / sampleHz) * sampleHz / hz));
    for (int i = from; i < to; ++i) {
        const double w = 2 * std::numbers::pi * hz * i / sampleHz;
        s += v[i] * std::sin(w);
        c += v[i] * std::cos(w);
    }
    const double count = to - from;
    return {2 * std::hypot(s, c) / count, std::atan2(c, s)};
}

struct GainCase {
    double sampleHz, cutoffHz, hz, gain;
};

class FilterGain : public ::testing::TestWithParam<GainCase> {};

// The overall (two-pass) gain is 1/(1 + (√2 − 1)(w/wc)⁴), w = tan(πf/fs), wc = tan(πfc/fs):
// 1/√2 at the cut-off, 1 well below it, 0.1284 at twice it (fs 250 Hz); no phase shift at all.
TEST_P(FilterGain, MatchesTheFourthOrderResponseWithZeroPhase)
{
    const GainCase c = GetParam();
    const ZeroLagLowPass filter(c.cutoffHz, c.sampleHz);
    const auto [amplitude, phase] = Component(filter.Filter(Sine(c.hz, c.sampleHz, 2000)), c.hz, c.sampleHz);
    EXPECT_NEAR(amplitude, c.gain, 0.01 * c.gain + 1e-4);
    if (c.gain > 0.05) {
        EXPECT_NEAR(phase, 0, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterGain,
                         ::testing::Values(GainCase{25, 6, 6, 1 / std::numbers::sqrt2},
                                           GainCase{100, 6, 6, 1 / std::numbers::sqrt2},
                                           GainCase{100, 10, 10, 1 / std::numbers::sqrt2},
                                           GainCase{100, 6, 1, 1.0}, GainCase{250, 6, 12, 0.1284}));

// A step comes out antisymmetric about its middle (no lag, equal ringing before and after)
// and settles at both levels.
TEST(ZeroLagLowPass, StepStaysCentredAndSettles)
{
    std::vector<double> step(100, 0);
    for (int i = 50; i < 100; ++i)
        step[i] = 1;
    const std::vector<double> out = ZeroLagLowPass(6, 100).Filter(step);
    for (int k = 0; k < 50; ++k)
        EXPECT_NEAR(out[49 - k] + out[50 + k], 1.0, 1e-6) << k;
    EXPECT_LT(out[49], 0.5);
    EXPECT_GT(out[50], 0.5);
    EXPECT_NEAR(out.front(), 0, 1e-6);
    EXPECT_NEAR(out.back(), 1, 1e-6);
}

// Padding by reflection continues a trend through the ends: a ramp and a constant come out as
// they went in, the first and last samples included, however short the run.
TEST(ZeroLagLowPass, EdgesAreNotPulled)
{
    const ZeroLagLowPass filter(6, 25);
    for (const int n : {3, 5, 40, 300}) {
        std::vector<double> ramp(n), constant(n, 7.5);
        for (int i = 0; i < n; ++i)
            ramp[i] = 3 + 0.8 * i;
        const std::vector<double> r = filter.Filter(ramp), c = filter.Filter(constant);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(r[i], ramp[i], 1e-9) << n << " " << i;
            EXPECT_NEAR(c[i], 7.5, 1e-9) << n << " " << i;
        }
    }
}

// Each gap-free run is filtered on its own: a gap stays a gap, and what lies across it has
// no effect on either side.
TEST(ZeroLagLowPass, GapsAreNotBridged)
{
    const ZeroLagLowPass filter(6, 25);
    std::vector<double> values = Sine(2, 25, 60);
    values[20] = values[21] = std::nan("");
    values[40] = 1000;
    const std::vector<double> out = filter.FilterRuns(values);
    const std::vector<double> before = filter.Filter({values.begin(), values.begin() + 20});
    EXPECT_TRUE(std::isnan(out[20]) && std::isnan(out[21]));
    for (int i = 0; i < 20; ++i)
        EXPECT_DOUBLE_EQ(out[i], before[i]) << i;
    EXPECT_GT(out[40], 100);
    const std::vector<double> single = filter.FilterRuns({1.0, std::nan(""), 2.0});
    EXPECT_EQ(single[0], 1.0);
    EXPECT_TRUE(std::isnan(single[1]));
    EXPECT_EQ(single[2], 2.0);
}

TEST(ZeroLagLowPass, RefusesACutoffOutsideTheBand)
{
    struct Case {
        double cutoff, fps;
        bool ok;
    };
    for (const Case c : {Case{6, 25, true}, Case{12.4, 25, true}, Case{12.5, 25, false}, Case{0, 25, false},
                         Case{-3, 25, false}, Case{6, 0, false}, Case{std::nan(""), 25, false}}) {
        EXPECT_EQ(ZeroLagLowPass::CutoffProblem(c.cutoff, c.fps).empty(), c.ok) << c.cutoff << " at " << c.fps;
        if (!c.ok) {
            EXPECT_THROW(ZeroLagLowPass(c.cutoff, c.fps), std::invalid_argument);
        }
    }
}

} // namespace
} // namespace analyser::cycles
