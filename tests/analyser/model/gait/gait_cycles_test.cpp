#include "analyser/model/gait/gait_cycles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace analyser::cycles {
namespace {

// A ramp over the cycle's frames resamples onto 101 evenly spaced points of the same ramp;
// a gap inside the cycle, or a cycle outside the data, gives nothing.
TEST(GaitCycles, NormalisedCycleResamplesAndRefusesGaps)
{
    std::vector<double> angle(40);
    for (int f = 0; f < 40; ++f)
        angle[f] = 2.0 * f;
    const std::vector<double> cycle = NormalisedCycle(angle, 10, 30);
    ASSERT_EQ(cycle.size(), static_cast<std::size_t>(kCyclePoints));
    for (int p = 0; p < kCyclePoints; ++p)
        EXPECT_NEAR(cycle[p], 20 + 0.4 * p, 1e-9) << p;
    angle[17] = std::nan("");
    EXPECT_TRUE(NormalisedCycle(angle, 10, 30).empty());
    EXPECT_FALSE(NormalisedCycle(angle, 18, 30).empty());
    EXPECT_TRUE(NormalisedCycle(angle, 30, 45).empty());
    EXPECT_TRUE(NormalisedCycle(angle, 30, 30).empty());
}

// Two cycles at 10° and at 20° (the knee at 5° in both): mean 15°, SD √50; what lies before
// the first and after the last heel strike is no cycle; an angle missing in a cycle leaves
// only that angle's cycle out; a single cycle has SD 0.
TEST(GaitCycles, MeanAndSdOverCompleteCyclesOnly)
{
    std::vector<SagittalAngles> angles(70);
    for (int f = 0; f < 70; ++f)
        angles[f] = {f < 5 || f > 63 ? 999.0 : f <= 34 ? 10.0 : 20.0, 5, f == 40 ? std::nan("") : 1.0};
    const CycleStatistics two = CycleStatisticsOf(angles, {5, 34, 63});
    EXPECT_EQ(two.cycles[kHipAngle], 2);
    EXPECT_EQ(two.cycles[kAnkleAngle], 1);
    for (int p : {50, 100}) {
        EXPECT_NEAR(two.mean[kHipAngle][p], 15, 1e-9) << p;
        EXPECT_NEAR(two.sd[kHipAngle][p], std::sqrt(50.0), 1e-9) << p;
        EXPECT_NEAR(two.mean[kKneeAngle][p], 5, 1e-9) << p;
        EXPECT_NEAR(two.sd[kKneeAngle][p], 0, 1e-9) << p;
        EXPECT_EQ(two.sd[kAnkleAngle][p], 0) << p;
    }
    EXPECT_EQ(CycleStatisticsOf(angles, {5}).cycles[kHipAngle], 0);
}

} // namespace
} // namespace analyser::cycles
