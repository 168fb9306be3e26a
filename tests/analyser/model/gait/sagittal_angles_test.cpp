#include "analyser/model/gait/sagittal_angles.h"
#include "analyser/model/gait/walking_direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace analyser::cycles {
namespace {

struct Pose {
    double hip, knee, ankle;  // degrees, clinical signs
};

// A leg drawn by hand from its angles: body frame x forward, y up, in centimetres, the foot
// line through heel and toes markers level when the ankle is neutral; then put into image
// pixels (y down) for a walk to the right (+1) or to the left (−1).
LegTrack Drawn(const Pose& pose, int direction)
{
    const double r = std::numbers::pi / 180;
    const double thigh = pose.hip * r, shank = (pose.hip - pose.knee) * r;
    const double foot = shank + pose.ankle * r;  // the foot line's rise above the horizontal
    const double hip[2] = {0, 90};
    const double knee[2] = {hip[0] + 42 * std::sin(thigh), hip[1] - 42 * std::cos(thigh)};
    const double ankle[2] = {knee[0] + 41 * std::sin(shank), knee[1] - 41 * std::cos(shank)};
    const double heel[2] = {ankle[0] - 5 * std::cos(foot) + 6 * std::sin(foot), ankle[1] - 5 * std::sin(foot) - 6 * std::cos(foot)};
    const double toes[2] = {heel[0] + 14 * std::cos(foot), heel[1] + 14 * std::sin(foot)};
    LegTrack leg;
    const double* points[kJointCount] = {hip, knee, ankle, heel, toes};
    for (int j = 0; j < kJointCount; ++j)
        leg.joints[j].push_back({320 + direction * 3 * points[j][0], 450 - 3 * points[j][1]});
    return leg;
}

class HandMadePoses : public ::testing::TestWithParam<Pose> {};

// The angles come back from the picture, the same in either walking direction.
TEST_P(HandMadePoses, AnglesAreRecoveredInBothDirections)
{
    const Pose pose = GetParam();
    for (const int direction : {1, -1}) {
        const LegTrack leg = Drawn(pose, direction);
        EXPECT_EQ(WalkingDirection(leg), direction);
        const SagittalAngles a = AnglesAt(leg, 0, direction);
        EXPECT_NEAR(a.hip, pose.hip, 1e-9) << direction;
        EXPECT_NEAR(a.knee, pose.knee, 1e-9) << direction;
        EXPECT_NEAR(a.ankle, pose.ankle, 1e-9) << direction;
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, HandMadePoses,
                         ::testing::Values(Pose{0, 0, 0},       // standing
                                           Pose{30, 5, 0},      // heel strike
                                           Pose{-10, 5, 12},    // terminal stance, dorsiflexed
                                           Pose{-5, 40, -15},   // toe-off, plantar flexed
                                           Pose{25, 65, -5}));  // swing

// Taking the placement offset off the ankle: a neutral pose then reads zero.
TEST(SagittalAngles, AnkleOffsetIsTakenOff)
{
    const LegTrack leg = Drawn({10, 20, 7}, 1);
    EXPECT_NEAR(LegAngles(leg, 1, 7).at(0).ankle, 0, 1e-9);
    EXPECT_NEAR(LegAngles(leg, 1, 0).at(0).knee, 20, 1e-9);
}

// A missing marker leaves unknown exactly the angles that need it.
TEST(SagittalAngles, MissingMarkerLeavesItsAnglesUnknown)
{
    struct Case {
        int joint;
        bool hip, knee, ankle;  // known afterwards
    };
    for (const Case c : {Case{kHip, false, false, true}, Case{kKnee, false, false, false}, Case{kAnkle, true, false, false},
                         Case{kHeel, true, true, false}, Case{kToes, true, true, false}}) {
        LegTrack leg = Drawn({20, 10, 5}, 1);
        leg.joints[c.joint][0] = {};
        const SagittalAngles a = AnglesAt(leg, 0, 1);
        EXPECT_EQ(std::isfinite(a.hip), c.hip) << JointName(c.joint);
        EXPECT_EQ(std::isfinite(a.knee), c.knee) << JointName(c.joint);
        EXPECT_EQ(std::isfinite(a.ankle), c.ankle) << JointName(c.joint);
    }
}

// Without foot markers that tell, the hip's travel gives the direction; with neither, none.
TEST(WalkingDirection, FallsBackOnTheHipsTravel)
{
    LegTrack leg;
    for (int f = 0; f < 10; ++f) {
        leg.joints[kHip].push_back({500.0 - 20 * f, 100});
        for (int j = kKnee; j < kJointCount; ++j)
            leg.joints[j].push_back({500.0 - 20 * f, 200.0 + j});
    }
    EXPECT_EQ(WalkingDirection(leg), -1);
    for (auto& p : leg.joints[kHip])
        p.x = 300;
    for (int j = kKnee; j < kJointCount; ++j)
        for (auto& p : leg.joints[j])
            p.x = 300;
    EXPECT_EQ(WalkingDirection(leg), 0);
}

} // namespace
} // namespace analyser::cycles
