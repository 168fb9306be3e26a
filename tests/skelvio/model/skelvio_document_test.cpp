/*
 * Drives CSkelvioDocument without a window: a fake timer records starting and stopping, and the
 * tests call Tick themselves, so playback moves one step at a time. A small hand-built skeleton of
 * legs stands in for the loaded meshes. The tests follow the document through posing, recording,
 * playing, saving, loading, converting and closing. They check that the pose, the keyframes, the
 * timer and the open menu commands change together, and that a failed load leaves the current
 * animation alone.
 */
#include "skelvio/model/skelvio_document.h"

#include "skelvio/model/bone_id.h"
#include "skelvio/model/convert.h"

#include "support/file_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace skelvio {
namespace {

/// The window's timer 1224 as a test sees it.
struct FakeTimer : IPlaybackTimer {
    // Nothing is called back from here; the last period is kept so that a test can compare it with
    // the frame rate.
    void Start(unsigned periodMs) override
    {
        running = true;
        period = periodMs;
        ++starts;
    }
    void Stop() override { running = false; }

    bool running = false;
    unsigned period = 0;
    int starts = 0;
};

/// Pelvis, femurs, lower legs and feet (ids 1–7), each with one axis of limits −90 … 90, the
/// pelvis's without limits.
std::unique_ptr<CBone> Legs()
{
    auto bone = [](int id, BoneAxis axis) {
        auto b = std::make_unique<CBone>();
        b->id = id;
        b->AddAxis(axis);
        return b;
    };
    // Limits of 0 and 0 stand for no limits, unlike the -90 to 90 of the leg bones.
    auto root = bone(kPelvis, {0, 1, 0, 0, 0});
    for (const auto& [femur, lower, foot] : {std::tuple{kLeftFemur, kLeftLowerLeg, kLeftFoot},
                                             std::tuple{kRightFemur, kRightLowerLeg, kRightFoot}}) {
        CBone& f = root->AddChild(bone(femur, {1, 0, 0, -90, 90}));
        // AddChild gives back the bone just added, so the chain hangs the lower leg under the
        // femur and the foot under the lower leg.
        f.AddChild(bone(lower, {1, 0, 0, -90, 90})).AddChild(bone(foot, {1, 0, 0, -90, 90}));
    }
    return root;
}

float Angle(const CSkelvioDocument& document, int id)
{
    // The first angle is enough because Legs gives each bone a single axis. The bone must exist,
    // since the result of Find is dereferenced unchecked.
    return document.Root()->Find(id)->angles()[0];
}

class DocumentTest : public ::testing::Test {
protected:
    FakeTimer timer;
    // Declared after the timer and so destroyed before it. The document stops its timer when it is
    // destroyed, which needs the timer to be still alive.
    CSkelvioDocument document{Legs(), &timer};
    gait::test::TempDir dir;
};

TEST_F(DocumentTest, PosingTurnsTheSelectedBoneWithinItsLimits)
{
    EXPECT_EQ(document.Selected(), nullptr);
    document.TurnSelected(10, 0);
    EXPECT_FALSE(document.NeedsRender()) << "nothing selected, nothing turns";

    document.Select(kLeftFemur);
    ASSERT_EQ(document.Selected(), document.Root()->Find(kLeftFemur));
    document.TurnSelected(50, 0);
    // The second turn would reach 100 degrees and is held at the limit of 90.
    document.TurnSelected(50, 0);
    EXPECT_FLOAT_EQ(Angle(document, kLeftFemur), 90);
    EXPECT_TRUE(document.NeedsRender());
    // Reporting the picture as drawn clears the request; the next change has to raise it again.
    document.Rendered();
    EXPECT_FALSE(document.NeedsRender());

    // Neither 0 nor 99 is the id of a bone in this skeleton, so selecting them clears the
    // selection.
    for (int none : {0, 99}) {
        document.Select(none);
        EXPECT_EQ(document.Selected(), nullptr) << none;
    }
    document.Select(kPelvis);
    // The old bones go away with the old skeleton, so a selection that was kept would point at a
    // bone that no longer exists.
    document.SetSkeleton(Legs());
    EXPECT_EQ(document.Selected(), nullptr) << "a new skeleton keeps no selection of the old one";
}

TEST_F(DocumentTest, MovingTheModelBendsHipsKneesAndAnklesWithTheHeight)
{
    document.MoveModel(2, 1);
    EXPECT_FLOAT_EQ(document.Root()->offsetMatrix()(0, 3), 2);
    EXPECT_FLOAT_EQ(document.Root()->offsetMatrix()(1, 3), 1);
    // Raising the model by 1 turns both hips by 3, both knees by -5 and both ankles by 5. The
    // pelvis moves but doesn't turn.
    const std::pair<int, float> bends[] = {{kLeftFemur, 3},     {kRightFemur, 3}, {kLeftLowerLeg, -5},
                                           {kRightLowerLeg, -5}, {kLeftFoot, 5},   {kRightFoot, 5}};
    for (const auto& [id, angle] : bends)
        EXPECT_FLOAT_EQ(Angle(document, id), angle) << id;
    EXPECT_FLOAT_EQ(Angle(document, kPelvis), 0);

    document.ResetModel();
    EXPECT_FLOAT_EQ(Angle(document, kLeftFemur), 0);
    EXPECT_FLOAT_EQ(document.Root()->offsetMatrix()(1, 3), 1) << "Reset Model keeps the pelvis's place";
}

// The animation commands open as the menu of the window shows them, through recording,
// playing, pausing and stopping.
TEST_F(DocumentTest, RecordPlayPauseStop)
{
    // Held by reference on purpose: the later checks read the flags as they stand after each
    // command, without asking for them again.
    const AnimationCommands& commands = document.Commands();
    EXPECT_FALSE(commands.play || commands.pause || commands.stop || commands.save || commands.takeKeyframe);
    document.Play();
    document.TakeKeyframe();
    EXPECT_EQ(document.Animation(), nullptr);
    EXPECT_FALSE(document.Playing()) << "without an animation the commands do nothing";

    document.Select(kLeftFemur);
    document.TurnSelected(20, 0);
    document.CreateManually();
    EXPECT_FLOAT_EQ(Angle(document, kLeftFemur), 0) << "Manually starts from the rest pose";
    EXPECT_TRUE(commands.play && commands.save && commands.takeKeyframe);
    EXPECT_FALSE(commands.pause || commands.stop);

    document.TurnSelected(40, 0);
    document.TakeKeyframe();
    // Steps of at most 15 degrees need three keyframes for 40 degrees, about 13.33 in each.
    ASSERT_EQ(document.Animation()->keyframes.size(), 3u) << "40 degrees in three steps of no more than 15";
    EXPECT_EQ(document.Animation()->frameCount, 3u);

    document.Play();
    EXPECT_TRUE(document.Playing());
    EXPECT_TRUE(timer.running);
    // A new animation runs at 30 frames a second, and 1000 / 30 cut to whole milliseconds is 33.
    EXPECT_EQ(timer.period, 33u);
    EXPECT_FALSE(commands.play);
    EXPECT_TRUE(commands.pause && commands.stop);
    ASSERT_TRUE(document.Tick());

    document.Pause();
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(commands.pauseText, "&Continue");
    EXPECT_TRUE(commands.play);
    // The same command resumes: the timer starts again and the menu text changes back.
    document.Pause();
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(commands.pauseText, "Pa&use");

    while (document.Playing())
        ASSERT_TRUE(document.Tick());
    // Keyframes hold steps and not absolute angles. Recording left the femur at 40, and playing
    // adds three times 13.33 to that, which gives 80; the tolerance covers the rounding of the
    // sums.
    EXPECT_NEAR(Angle(document, kLeftFemur), 80, 1e-4) << "the end of the pass keeps the pose";
    EXPECT_TRUE(commands.play);
    EXPECT_FALSE(commands.pause || commands.stop);

    document.Play();
    document.Stop();
    EXPECT_FALSE(timer.running);
    EXPECT_FLOAT_EQ(Angle(document, kLeftFemur), 0) << "Stop returns to the rest pose";
    EXPECT_TRUE(commands.play);
    EXPECT_FALSE(commands.pause || commands.stop);
}

TEST_F(DocumentTest, SavedAndLoadedAnimationsPlayTheSameSteps)
{
    EXPECT_FALSE(document.Save(dir / "none.ska").ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "none.ska")) << "no animation, no file";

    document.CreateManually();
    document.Select(kRightFemur);
    document.TurnSelected(12.5F, 0);
    document.TakeKeyframe();
    ASSERT_TRUE(document.Save(dir / "a.ska").ok());
    // The header holds the rate 30, one frame and one loop. The keyframe follows with its number
    // of entries, 1, and the entry for the right femur, whose id is 3, with its step of 12.5.
    EXPECT_EQ(gait::test::FileText(dir / "a.ska"), "30\r\n1\r\n1\r\n\r\n1\r\n3 0 12.5\r\n\r\n");
    EXPECT_EQ(document.Animation()->name, (dir / "a.ska").string());

    document.Play();
    // The address is kept to show that a failed load leaves the very same animation in place and
    // playing.
    const CAnimation* playing = document.Animation();
    std::ofstream(dir / "junk.ska", std::ios::binary) << "junk";
    for (const char* bad : {"missing.ska", "junk.ska"}) {
        EXPECT_FALSE(document.Load(dir / bad).ok()) << bad;
        EXPECT_EQ(document.Animation(), playing) << bad << " leaves the current animation";
        EXPECT_TRUE(document.Playing()) << bad;
    }

    // Takes away the 12.5 degrees left from posing, so that the 12.5 checked after one tick must
    // come from the loaded file.
    document.ResetModel();
    ASSERT_TRUE(document.Load(dir / "a.ska").ok());
    EXPECT_NE(document.Animation(), playing);
    EXPECT_FALSE(document.Playing()) << "the old animation's timer stopped with it";
    EXPECT_FALSE(timer.running);
    document.Play();
    document.Tick();
    EXPECT_FLOAT_EQ(Angle(document, kRightFemur), 12.5F);

    // The header promises three frames but one follows. Unlike the junk file, this replaces the
    // current animation with the keyframe that could be read, while the status still tells that it
    // is incomplete.
    std::ofstream(dir / "cut.ska", std::ios::binary) << "30\r\n3\r\n1\r\n\r\n1\r\n3 0 5\r\n";
    EXPECT_EQ(document.Load(dir / "cut.ska").code, common::StatusCode::Incomplete);
    EXPECT_EQ(document.Animation()->keyframes.size(), 1u) << "a damaged file is kept as far as it goes";
}

TEST_F(DocumentTest, AnimationFromJointTracksAndTheConversion)
{
    // Three frames of two standing legs, the knees bending more each frame.
    std::string track = "25\r\n3\r\n1\r\n\r\n";
    // A frame lists five points for one leg and then the same five for the other, 10 further in x.
    // The second point of a leg moves from x = 100 to 105 and 110, which bends the knee.
    for (int f = 0; f < 3; ++f)
        for (int leg = 0; leg < 2; ++leg)
            for (const auto& [x, y] : {std::pair{100, 100}, {100 + 5 * f, 200}, {100, 300}, {90, 310}, {130, 310}})
                track += std::to_string(x + 10 * leg) + " " + std::to_string(y) + " 0\r\n";
    std::ofstream(dir / "walk.skd", std::ios::binary) << track;

    ASSERT_TRUE(document.CreateFromData(dir / "walk.skd").ok());
    EXPECT_EQ(document.Animation()->keyframes.size(), 3u);
    EXPECT_TRUE(document.Commands().play && document.Commands().save);
    // An animation made from data can be played and saved but takes no keyframes by hand, unlike
    // one from CreateManually.
    EXPECT_FALSE(document.Commands().takeKeyframe);
    ASSERT_TRUE(document.Save(dir / "window.ska").ok());

    ASSERT_TRUE(ConvertJointTracks(dir / "walk.skd", dir / "converted.ska").ok());
    // The two files are compared as text, so a difference in number format or line ends would fail
    // as well.
    EXPECT_EQ(gait::test::FileText(dir / "converted.ska"), gait::test::FileText(dir / "window.ska"))
        << "the command line writes what the window saves";

    EXPECT_EQ(document.CreateFromData(dir / "none.skd").code, common::StatusCode::CannotOpen);
    ASSERT_NE(document.Animation(), nullptr);
    EXPECT_EQ(document.Animation()->keyframes.size(), 3u) << "a file that gives no animation leaves the current one";
}

TEST_F(DocumentTest, ClosingReleasesTheSceneAndStopsTheTimer)
{
    document.CreateManually();
    document.Select(kLeftFemur);
    document.ToggleShowAxes();
    document.Play();
    ASSERT_TRUE(timer.running);
    document.Close();
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(document.Root(), nullptr);
    EXPECT_EQ(document.Animation(), nullptr);
    EXPECT_EQ(document.Selected(), nullptr);
    EXPECT_FALSE(document.ShowAxes());
    EXPECT_FALSE(document.Tick());
    // The root is null from here on, so these calls check that the document copes with having no
    // skeleton.
    document.ResetModel();
    document.MoveModel(1, 1);
    document.CreateManually();
    EXPECT_NE(document.Animation(), nullptr) << "an empty scene still records nothing safely";
}

TEST(DocumentLifetime, DestroyingTheDocumentStopsItsTimer)
{
    FakeTimer timer;
    {
        CSkelvioDocument document(Legs(), &timer);
        document.CreateManually();
        document.Play();
        ASSERT_TRUE(timer.running);
    }
    EXPECT_FALSE(timer.running);
}

TEST(DocumentLifetime, WithoutATimerPlaybackStillKeepsItsState)
{
    CSkelvioDocument document(Legs());
    document.CreateManually();
    document.Select(kLeftFemur);
    document.TurnSelected(10, 0);
    document.TakeKeyframe();
    document.Play();
    EXPECT_TRUE(document.Playing());
    int ticks = 0;
    // The limit of 10 ticks ends the loop even if playback never stopped, so a fault shows as a
    // failed check and not as a hanging test.
    while (document.Playing() && ticks < 10) {
        document.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 1) << "one keyframe, one pass";
}

} // namespace
} // namespace skelvio
