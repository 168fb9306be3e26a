/*
 * Checks how CAnimation turns tracked joint positions into keyframes of bone turns. Most tests
 * write a small track file, load it with LoadJointTracks and look up single bones in the
 * keyframes; two set points and previousAngles by hand and call JointAngleStep directly. Every
 * step is the change against the angle remembered from before, starting with the rest angles, so
 * an unchanged pose yields no entry. The last tests carry the result further, through the
 * animation file and onto the shipped skeleton.
 */
#include "skelvio/model/animation.h"
#include "skelvio/model/convert.h"
#include "skelvio/model/skeleton.h"

#include "support/temp_dir.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace skelvio {
namespace {

using JointPoint = common::Point3<float>;
using Frame = std::array<JointPoint, 10>;

/// One leg's five joints in slot order: hip, knee, ankle, heel, toes.
using Leg = std::array<JointPoint, 5>;

// The order of the arguments matters: the first leg fills slots 0 to 4 and drives the right femur
// and lower leg, bones 3 and 5, and the second fills slots 5 to 9 and drives the left ones, bones
// 2 and 4.
Frame BothLegs(const Leg& slots0to4, const Leg& slots5to9)
{
    Frame f;
    for (int j = 0; j < 5; ++j) {
        f[j] = slots0to4[j];
        f[5 + j] = slots5to9[j];
    }
    return f;
}

// Writes the header of frame rate, frame count and loop count, then thirty numbers for each frame.
std::string TrackText(const std::vector<Frame>& frames, int fps = 25, int loops = 1)
{
    std::ostringstream out;
    out << fps << "\r\n" << frames.size() << "\r\n" << loops << "\r\n\r\n";
    // Nine significant digits bring a float back unchanged, so the loader sees exactly the
    // coordinates of the test.
    out.precision(9);
    for (const Frame& frame : frames) {
        for (const JointPoint& p : frame)
            out << p.x << ' ' << p.y << ' ' << p.z << ' ';
        out << "\r\n\r\n";
    }
    return out.str();
}

class JointTrackAnimationTest : public ::testing::Test {
protected:
    // Without a name, each call within a test replaces the file written before, so a track has to
    // be loaded before the next one is written.
    std::filesystem::path Write(const std::string& text, const char* name = "walk.skd")
    {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::unique_ptr<CAnimation> Build(const std::vector<Frame>& frames)
    {
        auto animation = std::make_unique<CAnimation>();
        const common::Status status = animation->LoadJointTracks(Write(TrackText(frames)));
        // The function returns a value, which rules out the ASSERT macros; after a failure the
        // caller still gets the animation and carries on.
        EXPECT_TRUE(status.ok()) << status.message;
        return animation;
    }

    gait::test::TempDir m_dir;
};

// Null means that the frame does not turn this bone. The pointer leads into the keyframe, so the
// animation has to outlive it.
const KeyEntry* EntryOf(const Keyframe& keyframe, int id)
{
    for (const KeyEntry& e : keyframe) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

// A side view of a leg standing straight: hip above knee above ankle, heel behind and below
// the ankle, toes ahead, the figure walking towards +x in the picture (y grows downwards).
const Leg kStanding{{{100, 100, 0}, {100, 200, 0}, {100, 300, 0}, {90, 310, 0}, {130, 312, 0}}};

TEST_F(JointTrackAnimationTest, WorkedExamplesOfTheRightLowerLeg)
{
    struct Case {
        JointPoint ankle;
        float step;
    };
    // The thigh hangs straight down from (100, 100) to (100, 200). An ankle at (200, 200) puts the
    // lower leg at a right angle ahead of it, which gives 90; an ankle at (0, 200) puts it behind,
    // which gives −90. A knee bent the natural way is therefore negative.
    const Case cases[] = {{{200, 200, 0}, 90.0F}, {{0, 200, 0}, -90.0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Leg right = kStanding;
        right[2] = c.ankle;
        const auto built = Build({BothLegs(right, kStanding)});
        const CAnimation& animation = *built;
        ASSERT_EQ(animation.keyframes.size(), 1u);
        const KeyEntry* entry = EntryOf(animation.keyframes[0], 5);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->axis, 0);
        EXPECT_FLOAT_EQ(entry->step, c.step);
        EXPECT_EQ(EntryOf(animation.keyframes[0], 4), nullptr) << "the left leg stands straight";
    }
}

TEST_F(JointTrackAnimationTest, MarkoraFileWithTheSameLegTwice)
{
    Leg bent = kStanding;
    // The knee goes 10 forwards while hip and ankle stay. The thigh then leans about 5.8° ahead
    // and the lower leg about 5.6° back, hence a positive step for the femur and a negative one
    // for the lower leg.
    bent[1] = {110, 198, 0};
    const auto built = Build({BothLegs(kStanding, kStanding), BothLegs(kStanding, kStanding), BothLegs(bent, bent)});
    const CAnimation& animation = *built;
    EXPECT_EQ(animation.frameCount, 3u);
    EXPECT_EQ(animation.fps, 25u);
    EXPECT_EQ(animation.loops, 1);
    EXPECT_EQ(animation.loopStart, 1);
    EXPECT_EQ(animation.current, 0);
    EXPECT_EQ(animation.name, "new animation");
    ASSERT_EQ(animation.keyframes.size(), 3u);
    // Hips on top of each other: the pelvis has no direction and is never driven.
    for (const Keyframe& keyframe : animation.keyframes)
        EXPECT_EQ(EntryOf(keyframe, 1), nullptr);
    // A standing leg matches the rest angles of femur and lower leg, not those of foot and toes.
    EXPECT_EQ(EntryOf(animation.keyframes[0], 2), nullptr);
    EXPECT_EQ(EntryOf(animation.keyframes[0], 4), nullptr);
    ASSERT_NE(EntryOf(animation.keyframes[0], 6), nullptr);
    ASSERT_NE(EntryOf(animation.keyframes[0], 17), nullptr);
    // Keyframes hold changes, not poses: the first frame has already made up the difference from
    // the rest angles of foot and toes.
    EXPECT_TRUE(animation.keyframes[1].empty()) << "a repeated frame changes nothing";
    // Knee moved forwards: both femurs swing forwards, both knees bend, the same on each side.
    const KeyEntry* left = EntryOf(animation.keyframes[2], 2);
    const KeyEntry* right = EntryOf(animation.keyframes[2], 3);
    ASSERT_TRUE(left && right);
    EXPECT_GT(left->step, 0.0F);
    EXPECT_FLOAT_EQ(left->step, right->step);
    ASSERT_NE(EntryOf(animation.keyframes[2], 4), nullptr);
    EXPECT_LT(EntryOf(animation.keyframes[2], 4)->step, 0.0F);
}

TEST_F(JointTrackAnimationTest, HipsSideBySideInThePicturePlaneTurnThePelvisOnce)
{
    Leg left = kStanding;
    // The whole leg is shifted, so the angles within it stay as they were and only the line
    // between the hips gains a direction.
    for (JointPoint& p : left)
        p.x += 40;
    const auto built = Build({BothLegs(kStanding, left), BothLegs(kStanding, left)});
    const CAnimation& animation = *built;
    const KeyEntry* pelvis = EntryOf(animation.keyframes[0], 1);
    ASSERT_NE(pelvis, nullptr);
    EXPECT_EQ(pelvis->axis, 1);
    EXPECT_FLOAT_EQ(pelvis->step, -90.0F);
    // The turn was made in the first frame; repeating it here would turn the pelvis by another
    // quarter.
    EXPECT_EQ(EntryOf(animation.keyframes[1], 1), nullptr);
}

TEST_F(JointTrackAnimationTest, StepsAreWrappedIntoAHalfTurn)
{
    // The left femur against the picture's x axis; the measured angle is set by the knee.
    struct Case {
        // The angle remembered from the frame before. The step is this angle minus the measured
        // one, brought into the range of a half turn: −170 − 170 = −340 becomes 20, and 30 −
        // (−170) = 200 becomes −160.
        float previous;
        JointPoint knee;  // hip at (0, 0)
        double step;
    };
    // The knees of the table lie 10° above or below the negative x axis, close to where the
    // measured angle jumps between 180 and −180.
    const double s = std::sin(10.0 * 3.14159265358979 / 180.0);
    const double c = std::cos(10.0 * 3.14159265358979 / 180.0);
    const Case cases[] = {
        {90.0F, {0, 100, 0}, 0.0},                                                          // at rest
        {20.0F, {static_cast<float>(-100 * c), static_cast<float>(100 * s), 0}, -150.0},  // measured 170
        {-170.0F, {static_cast<float>(-100 * c), static_cast<float>(100 * s), 0}, 20.0},  // −170 → 170
        {170.0F, {static_cast<float>(-100 * c), static_cast<float>(-100 * s), 0}, -20.0}, // 170 → −170
        {30.0F, {static_cast<float>(-100 * c), static_cast<float>(-100 * s), 0}, -160.0}, // 200 → −160
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        CAnimation animation;
        animation.points.assign(10, JointPoint{});
        // Slot 6 is the left knee; the left hip in slot 5 stays at the origin, so the knee's
        // coordinates alone give the thigh's direction.
        animation.points[6] = k.knee;
        animation.previousAngles[2] = k.previous;
        EXPECT_NEAR(animation.JointAngleStep(2, 0), k.step, 1e-4);
    }
    CAnimation animation;
    // Bones 0 and 61 are not driven by the tracks and get a step of exactly 0, even though no
    // points have been set.
    EXPECT_EQ(animation.JointAngleStep(0, 0), 0.0);
    EXPECT_EQ(animation.JointAngleStep(61, 0), 0.0);
}

TEST_F(JointTrackAnimationTest, MeasurementsWithoutADirectionGiveNoStep)
{
    struct Case {
        const char* name;
        int id;
        JointPoint hip, knee, ankle;
    };
    const Case cases[] = {
        {"knee on the hip", 3, {5, 5, 0}, {5, 5, 0}, {5, 80, 0}},
        {"ankle on the knee", 5, {5, 5, 0}, {5, 80, 0}, {5, 80, 0}},
        {"all joints missing", 5, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // Collinear joints whose cosine rounds to just below −1.
        {"cosine outside -1 … 1", 5, {95.49568939208984F, 321.8430480957031F, 0}, {252.59469604492188F, 100.8712387084961F, 0},
         {437.0086364746094F, -158.5211181640625F, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAnimation animation;
        animation.points.assign(10, JointPoint{});
        animation.points[0] = c.hip;
        animation.points[1] = c.knee;
        animation.points[2] = c.ankle;
        animation.previousAngles[c.id] = 180.0F;
        const double step = animation.JointAngleStep(c.id, 0);
        EXPECT_TRUE(std::isfinite(step));
        EXPECT_EQ(step, 0.0);
        // The remembered angle is checked as well as the step: NaN left here would spoil the steps
        // of the frames that follow.
        EXPECT_TRUE(std::isfinite(animation.previousAngles[c.id]));
        // Only the size is compared, because 180 and −180 are the same direction and either may be
        // stored.
        EXPECT_EQ(std::fabs(animation.previousAngles[c.id]), 180.0F);
    }
}

TEST_F(JointTrackAnimationTest, FilesThatBuildNothingOrLess)
{
    CAnimation empty;
    // A header that announces no frames is a valid file and gives an empty animation, not an
    // error.
    ASSERT_TRUE(empty.LoadJointTracks(Write("25\r\n0\r\n1\r\n\r\n")).ok());
    EXPECT_TRUE(empty.keyframes.empty());
    EXPECT_EQ(empty.frameCount, 0u);

    struct Case {
        const char* text;
        common::StatusCode code;
    };
    // In turn: the loop count is absent, the frame rate is 0, and the frame rate is not a number.
    const Case cases[] = {
        {"25 2", common::StatusCode::Malformed},
        {"0 1 1", common::StatusCode::Malformed},
        {"x 1 1", common::StatusCode::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CAnimation animation;
        const common::Status status = animation.LoadJointTracks(Write(c.text));
        EXPECT_EQ(status.code, c.code);
        EXPECT_NE(status.message.find("walk.skd"), std::string::npos) << status.message;
        EXPECT_TRUE(animation.keyframes.empty());
    }
    CAnimation missing;
    EXPECT_EQ(missing.LoadJointTracks(m_dir / "none.skd").code, common::StatusCode::CannotOpen);

    // A body that breaks off: the complete frames are built, and the damage is reported.
    std::string text = TrackText({BothLegs(kStanding, kStanding), BothLegs(kStanding, kStanding)});
    // One frame takes 102 characters here, so dropping 40 cuts into the second frame and leaves
    // the first whole.
    text.resize(text.size() - 40);
    CAnimation shortened;
    const common::Status status = shortened.LoadJointTracks(Write(text));
    EXPECT_EQ(status.code, common::StatusCode::Incomplete);
    EXPECT_FALSE(status.message.empty());
    EXPECT_EQ(shortened.keyframes.size(), 1u);
    // The count follows the frames actually built, not the 2 that the header still announces.
    EXPECT_EQ(shortened.frameCount, 1u);
}

TEST_F(JointTrackAnimationTest, ConversionWritesTheAnimationFile)
{
    Leg bent = kStanding;
    bent[1] = {110, 198, 0};
    // The values 30 and −1 differ from TrackText's defaults, so the checks below show that both
    // come from the track file.
    const auto input = Write(TrackText({BothLegs(kStanding, kStanding), BothLegs(bent, bent)}, 30, -1));
    const auto output = m_dir / "walk.ska";
    ASSERT_TRUE(ConvertJointTracks(input, output).ok());

    CAnimation built;
    // The same track is built a second time in memory and serves as the reference for what the
    // written file gives back.
    ASSERT_TRUE(built.LoadJointTracks(input).ok());
    CAnimation loaded;
    ASSERT_TRUE(loaded.Load(output).ok());
    EXPECT_EQ(loaded.fps, 30u);
    EXPECT_EQ(loaded.loops, -1);
    ASSERT_EQ(loaded.keyframes.size(), built.keyframes.size());
    for (std::size_t f = 0; f < built.keyframes.size(); ++f) {
        ASSERT_EQ(loaded.keyframes[f].size(), built.keyframes[f].size());
        for (std::size_t i = 0; i < built.keyframes[f].size(); ++i)
            EXPECT_NEAR(loaded.keyframes[f][i].step, built.keyframes[f][i].step, 5e-6 * std::fabs(built.keyframes[f][i].step));
    }

    EXPECT_EQ(ConvertJointTracks(m_dir / "none.skd", m_dir / "none.ska").code, common::StatusCode::CannotOpen);
    // A track that cannot be opened must not leave an empty animation file behind.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "none.ska"));
    EXPECT_EQ(ConvertJointTracks(input, m_dir / "no-folder" / "x.ska").code, common::StatusCode::CannotWrite);
}

TEST_F(JointTrackAnimationTest, PlayedOnTheShippedSkeletonTheLegFollowsTheTrack)
{
    std::unique_ptr<CBone> root;
    // The bones have to exist before LoadAxes can give them their axes. Both calls read the
    // shipped data, so the angles expected below also depend on the limits in that axis file.
    ASSERT_TRUE(BuildSkeleton(gait::test::BinDir(), root).ok());
    ASSERT_TRUE(LoadAxes(*root, gait::test::BinDir() / kAxisFile).ok());

    // Hip flexed by 20° and knee bent by 30°, walking towards +x.
    const double pi = 3.14159265358979;
    // Gives the point at a distance from another, with the angle measured from straight down and
    // positive towards +x. The cosine is added because y grows downwards.
    const auto along = [&](JointPoint from, double degreesFromDown, double length) {
        const double t = degreesFromDown * pi / 180.0;
        return JointPoint{static_cast<float>(from.x + length * std::sin(t)), static_cast<float>(from.y + length * std::cos(t)), 0};
    };
    Leg step = kStanding;
    step[1] = along(step[0], 20, 100);
    // The thigh leans 20° ahead and the lower leg 10° back, so the knee is bent by −10 − 20 =
    // −30°.
    step[2] = along(step[1], -10, 100);
    step[3] = {step[2].x - 10, step[2].y + 10, 0};
    step[4] = {step[2].x + 30, step[2].y + 12, 0};
    const auto animation = Build({BothLegs(kStanding, kStanding), BothLegs(step, step)});
    animation->Play();
    // One tick for each of the two keyframes. The bones add up the steps, so their angles
    // afterwards are those of the second pose.
    for (int i = 0; i < 2; ++i)
        animation->Tick(*root);
    for (int id : {2, 3})
        EXPECT_NEAR(root->Find(id)->angles()[0], 20.0, 1e-3) << id;
    for (int id : {4, 5})
        EXPECT_NEAR(root->Find(id)->angles()[0], -30.0, 1e-3) << id;
    // Heel marker 45° below the shank's line: 35° from the foot's rest angle.
    for (int id : {6, 7})
        EXPECT_NEAR(root->Find(id)->angles()[0], 35.0, 1e-3) << id;
    // The toes' measurement lies far past their extension limit: they stay flat.
    for (int id = 8; id <= 17; ++id)
        EXPECT_FLOAT_EQ(root->Find(id)->angles()[0], 0.0F) << id;
    // Both hips lie on the same point in these frames, so the pelvis is not turned about its
    // second axis.
    EXPECT_FLOAT_EQ(root->angles()[1], 0.0F);
}

} // namespace
} // namespace skelvio
