/*
 * Checks an animation from three sides: playing keyframes onto a tree of bones, recording them
 * from changes of pose, and saving and loading them as text. Playback runs without a real timer: a
 * host stores the timer and menu calls, and the tests call Tick by hand after Play. Keyframes hold
 * turns relative to the pose before them, so recording needs a first TakeKeyframe with true as its
 * reference, and replay needs that same starting pose. The file tests write good, damaged and cut
 * files into a temporary folder and compare the status, the message after the path and the
 * keyframes that were loaded.
 */
#include "skelvio/model/animation.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace skelvio {
namespace {

/// The window's side of playback, as state a test can read.
struct RecordingHost : IPlaybackHost {
    // The period stays readable after StopTimer, which clears only the running flag.
    void StartTimer(unsigned periodMs) override
    {
        running = true;
        period = periodMs;
    }
    void StopTimer() override { running = false; }
    void EnableItem(PlaybackItem item, bool on) override { enabled[item] = on; }
    void SetItemText(PlaybackItem item, const std::string& text) override { texts[item] = text; }
    void RedrawMenuBar() override { ++redraws; }

    bool running = false;
    unsigned period = 0;
    // An item that no call has touched is not in the map; looking it up with [] adds it as false,
    // or as an empty text in the map below.
    std::map<PlaybackItem, bool> enabled;
    std::map<PlaybackItem, std::string> texts;
    int redraws = 0;
};

/// Pelvis (1) with an unlimited axis and a femur (2) with limits.
std::unique_ptr<CBone> SmallSkeleton()
{
    auto root = std::make_unique<CBone>();
    root->id = 1;
    // The first three numbers are the axis direction, the last two its lower and upper limit in
    // degrees. 0 and 0 together mean no limit.
    root->AddAxis({0, 1, 0, 0, 0});
    auto femur = std::make_unique<CBone>();
    femur->id = 2;
    femur->AddAxis({0, 0, 1, -30, 120});
    femur->AddAxis({1, 0, 0, -45, 45});
    // The root takes ownership, so tests reach the femur through root->Find(2).
    root->AddChild(std::move(femur));
    return root;
}

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps \r\n as it is on disk, which the byte comparisons rely on. A file that
    // can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AnimationPlaybackTest, MenuAndTimerFollowPlayPauseContinueAndStop)
{
    RecordingHost host;
    CAnimation animation(&host);
    animation.fps = 25;
    // Three empty keyframes move no bone, but leave playback running after one tick, so the pause
    // falls in the middle of a pass with current at 1.
    animation.keyframes = {{}, {}, {}};
    animation.Play();
    EXPECT_TRUE(host.running);
    EXPECT_EQ(host.period, 40u);
    EXPECT_FALSE(host.enabled[PlaybackItem::Play]);
    EXPECT_TRUE(host.enabled[PlaybackItem::Pause]);
    EXPECT_TRUE(host.enabled[PlaybackItem::Stop]);

    auto root = SmallSkeleton();
    animation.Tick(*root);
    animation.Pause();
    EXPECT_TRUE(animation.paused);
    EXPECT_FALSE(host.running);
    EXPECT_EQ(host.texts[PlaybackItem::Pause], "&Continue");
    EXPECT_TRUE(host.enabled[PlaybackItem::Play]);

    animation.Pause();  // "&Continue" resumes where playback stopped
    EXPECT_FALSE(animation.paused);
    EXPECT_TRUE(host.running);
    EXPECT_EQ(host.texts[PlaybackItem::Pause], "Pa&use");
    EXPECT_EQ(animation.current, 1);

    // Pausing again tells the two ways to resume apart. Play while paused must keep current at 1
    // and not begin again at 0; only Stop puts it back to 0.
    animation.Pause();
    animation.Play();  // so does "&Play" while paused
    EXPECT_EQ(animation.current, 1);

    animation.Stop();
    EXPECT_FALSE(host.running);
    EXPECT_EQ(animation.current, 0);
    EXPECT_TRUE(host.enabled[PlaybackItem::Play]);
    EXPECT_FALSE(host.enabled[PlaybackItem::Pause]);
    EXPECT_FALSE(host.enabled[PlaybackItem::Stop]);

    animation.Play();
    {
        // This second animation never played, yet its end stops the timer that the first one
        // started: the destructor calls the host without looking at its own state.
        CAnimation other(&host);
    }
    EXPECT_FALSE(host.running) << "destroying an animation stops its timer";
}

TEST(AnimationPlaybackTest, TimerPeriodFromTheFrameRate)
{
    // The period is 1000 / fps in whole milliseconds, rounded down: 1000 / 30 gives 33 and 1000 /
    // 2000 gives 0. A rate of 0 counts as 1, which keeps the division defined.
    const std::pair<std::uint32_t, unsigned> cases[] = {{30, 33}, {25, 40}, {1, 1000}, {0, 1000}, {2000, 0}};
    for (const auto& [fps, period] : cases) {
        CAnimation animation;
        animation.fps = fps;
        EXPECT_EQ(animation.TimerPeriodMs(), period) << fps;
    }
}

TEST(AnimationPlaybackTest, PassesPerLoopCount)
{
    struct Case {
        std::int32_t loops;
        std::int32_t loopStart;
        std::size_t keyframeCount;
        int ticksUntilStop;  // -1: still playing after many ticks
    };
    // The first pass plays all keyframes, each later one only those from loopStart on. With 3
    // loops, loopStart 1 and 3 keyframes that makes 3 + 2 + 2 = 7 ticks. The last keyframe's own
    // tick ends playback, so no extra tick is needed, except that an empty animation needs one
    // tick to notice it has nothing to play.
    const Case cases[] = {
        {0, 0, 2, 2},    // one pass, as with 1
        {1, 0, 2, 2},
        {3, 0, 2, 6},
        {3, 1, 3, 3 + 2 + 2},  // later passes begin at keyframe 1
        {-1, 0, 2, -1},
        {3, 1, 1, 1},    // a further pass would begin past the end: playback ends
        {2, 0, 0, 1},    // nothing to play: the first tick stops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << ", loopStart " << c.loopStart << ", keyframes "
                                        << c.keyframeCount);
        RecordingHost host;
        auto root = SmallSkeleton();
        CAnimation animation(&host);
        animation.loops = c.loops;
        animation.loopStart = c.loopStart;
        // Each keyframe turns the pelvis by one degree. Its axis has no limit, so the angle counts
        // the ticks that really played something.
        animation.keyframes.assign(c.keyframeCount, Keyframe{{1, 0, 1.0F}});
        animation.Play();
        int ticks = 0;
        // The cap of 1000 ends the endless case, which is then expected to have used all of them.
        while (host.running && ticks < 1000) {
            animation.Tick(*root);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksUntilStop == -1 ? 1000 : c.ticksUntilStop);
        // Every tick played one step of one degree; the pose stays where playback ended.
        EXPECT_FLOAT_EQ(root->angles()[0], static_cast<float>(c.keyframeCount == 0 ? 0 : ticks));
        // An animation that ended by itself is back in its starting state; the endless one is
        // still in the middle of playback.
        if (c.ticksUntilStop != -1) {
            EXPECT_EQ(animation.loopCounter, 0u);
            EXPECT_EQ(animation.current, 0);
        }
    }
}

// `current` outside the list (set from a frameCount that did not match it) plays nothing and
// ends the pass: the last pass stops, an endless animation begins the next one at loopStart.
TEST(AnimationPlaybackTest, TickPastTheKeyframesEndsThePass)
{
    // With two keyframes, 2 is the first index past the end, 5 lies further out and -1 lies before
    // the start. loopCounter is 1 during the first pass, so the endless case reaches 2 when its
    // next pass begins, while a stop sets it to 0.
    const struct {
        std::int32_t current;
        std::int32_t loops;
        bool playing;
        std::uint32_t loopCounter;
    } cases[] = {{5, 1, false, 0}, {2, 1, false, 0}, {-1, 1, false, 0}, {5, kEndlessLoops, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << ", loops " << c.loops);
        RecordingHost host;
        auto root = SmallSkeleton();
        CAnimation animation(&host);
        animation.loops = c.loops;
        animation.keyframes.assign(2, Keyframe{{1, 0, 1.0F}});
        animation.Play();
        // Set after Play, so that the tick meets the bad index while playback is running.
        animation.current = c.current;
        animation.Tick(*root);
        EXPECT_FLOAT_EQ(root->angles()[0], 0.0F) << "nothing played";
        EXPECT_EQ(host.running, c.playing);
        EXPECT_EQ(animation.current, 0);
        EXPECT_EQ(animation.loopCounter, c.loopCounter);
    }
}

TEST(AnimationPlaybackTest, StepsGoThroughTheLimitsAndUnknownBonesAreSkipped)
{
    auto root = SmallSkeleton();
    CAnimation animation;
    // Femur axis 0 gets 100 twice and is held at its limit of 120 instead of reaching 200. Bones 0
    // and 99 are not in the skeleton and the femur has no axis 7. Skipping such an entry must not
    // end the keyframe: the step of 10 on axis 1 comes after two of them and still counts.
    animation.keyframes = {{{2, 0, 100.0F}, {0, 0, 5.0F}, {99, 0, 5.0F}, {2, 1, 10.0F}}, {{2, 0, 100.0F}, {2, 7, 1.0F}}};
    animation.Play();
    animation.Tick(*root);
    animation.Tick(*root);
    const CBone* femur = root->Find(2);
    EXPECT_FLOAT_EQ(femur->angles()[0], 120.0F);
    EXPECT_FLOAT_EQ(femur->angles()[1], 10.0F);
    EXPECT_FLOAT_EQ(root->angles()[0], 0.0F);
}

TEST(AnimationPlaybackTest, TitleShowsFramesAndPasses)
{
    CAnimation animation;
    // Before Play the pass number is 0; the rest are the defaults of a new animation.
    EXPECT_EQ(animation.TitleSuffix(), " - new animation : FPS 30, Frames 0/0, Loops 0/1");
    auto root = SmallSkeleton();
    animation.keyframes = {{}, {}};
    animation.frameCount = 2;
    animation.loops = 3;
    animation.Play();
    animation.Tick(*root);
    // One tick moved current to 1, and the title counts frames from 1, hence 2/2.
    EXPECT_EQ(animation.TitleSuffix(), " - new animation : FPS 30, Frames 2/2, Loops 1/3");
    // Only loops changes here, not the counter: the title of an endless animation shows a pass
    // number one higher than that of a finite one.
    animation.loops = -1;
    EXPECT_EQ(animation.TitleSuffix(), " - new animation : FPS 30, Frames 2/2, Loops 2/INF");
}

TEST(AnimationRecordingTest, LargeChangesAreSplitIntoStepsOfAtMostFifteenDegrees)
{
    struct Case {
        float turn;
        int keyframes;
    };
    // The count works on whole degrees, rounded up to steps of 15: 40 needs 3 keyframes of 13.33
    // and 91 needs 7. The fraction is dropped first, so 15.9 counts as 15 and stays one keyframe
    // with a step of 15.9. All turns lie within the femur's -30 to 120, since a limited turn would
    // change the expected steps.
    const Case cases[] = {{40.0F, 3}, {15.9F, 1}, {-28.0F, 2}, {91.0F, 7}, {15.0F, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        auto root = SmallSkeleton();
        CAnimation animation;
        // With true, the call only stores the pose as the reference for the next one and adds no
        // keyframe.
        animation.TakeKeyframe(*root, true);
        EXPECT_TRUE(animation.keyframes.empty());
        EXPECT_EQ(animation.frameCount, 0u);

        root->Find(2)->Rotate(c.turn, 0);
        // The smaller turn is spread over as many keyframes as the larger one needs. With a turn
        // of 40 that is 3 steps of 5 / 3 degrees, so both axes arrive together.
        root->Find(2)->Rotate(5.0F, 1);
        animation.TakeKeyframe(*root, false);
        ASSERT_EQ(animation.keyframes.size(), static_cast<std::size_t>(c.keyframes));
        EXPECT_EQ(animation.frameCount, static_cast<std::uint32_t>(c.keyframes));
        EXPECT_EQ(animation.current, c.keyframes - 1);
        for (const Keyframe& keyframe : animation.keyframes) {
            // Only axes that changed get an entry; the pelvis did not turn and is absent.
            ASSERT_EQ(keyframe.size(), 2u);
            EXPECT_EQ(keyframe[0].id, 2);
            EXPECT_EQ(keyframe[0].axis, 0);
            EXPECT_FLOAT_EQ(keyframe[0].step, c.turn / static_cast<float>(c.keyframes));
            EXPECT_EQ(keyframe[1].axis, 1);
            EXPECT_FLOAT_EQ(keyframe[1].step, 5.0F / static_cast<float>(c.keyframes));
        }

        // Shows that the call above also moved the reference to the new pose; otherwise the same
        // turn would be recorded again.
        animation.TakeKeyframe(*root, false);  // nothing changed since
        EXPECT_EQ(animation.frameCount, static_cast<std::uint32_t>(c.keyframes));
        EXPECT_EQ(animation.keyframes.size(), static_cast<std::size_t>(c.keyframes));
    }
}

TEST(AnimationRecordingTest, RecordedAnimationReplaysThePose)
{
    auto root = SmallSkeleton();
    CAnimation animation;
    animation.TakeKeyframe(*root, true);
    root->Find(2)->Rotate(40.0F, 0);
    root->Rotate(-20.0F, 0);
    animation.TakeKeyframe(*root, false);
    // Keyframes are steps, not poses, so the bones must return to the reference pose first.
    // Without this the replay would add its 40 and -20 degrees to the angles already there.
    root->ResetRotation();
    root->Find(2)->ResetRotation();
    animation.Play();
    for (std::size_t i = 0; i < animation.keyframes.size(); ++i)
        animation.Tick(*root);
    // Compared with a tolerance, because the angle is a sum of rounded thirds: 3 times 13.33 and 3
    // times -6.67.
    EXPECT_NEAR(root->Find(2)->angles()[0], 40.0F, 1e-4);
    EXPECT_NEAR(root->angles()[0], -20.0F, 1e-4);
}

// Each test runs on a fixture of its own, so no file is left over from another test.
class AnimationFileTest : public ::testing::Test {
protected:
    gait::test::TempDir m_dir;
};

TEST_F(AnimationFileTest, SavesTheLayoutByteForByte)
{
    CAnimation animation;
    animation.keyframes = {{{1, 1, -12.5F}, {2, 0, 30.0F}}, {}};
    const auto path = m_dir / "walk.ska";
    ASSERT_TRUE(animation.Save(path).ok());
    // The lines are the frame rate, the number of keyframes, the number of loops and a blank line.
    // A keyframe is its number of entries, then all entries as bone, axis and step on one line,
    // then a blank line. An empty keyframe is just the 0, without a blank line after it.
    EXPECT_EQ(ReadAll(path), "30\r\n2\r\n1\r\n\r\n2\r\n1 1 -12.5 2 0 30\r\n\r\n0\r\n");
    EXPECT_EQ(animation.name, path.string());
}

TEST_F(AnimationFileTest, RoundTripKeepsSixSignificantDigitsAndStartsLaterPassesAtOne)
{
    CAnimation saved;
    saved.fps = 25;
    saved.loops = -1;
    saved.frameCount = 7;  // not what is written: the real keyframe count is
    // Picked for the six digits a step keeps: 13.333333 comes back as 13.3333 and 123456789 as
    // 123457000. The empty keyframe in the middle must keep its place.
    saved.keyframes = {{{3, 0, 13.333333F}}, {}, {{17, 2, 1.0e-7F}, {61, 1, 123456789.0F}, {4, 0, -0.5F}}};
    const auto path = m_dir / "round.ska";
    ASSERT_TRUE(saved.Save(path).ok());

    CAnimation loaded;
    const common::Status status = loaded.Load(path);
    ASSERT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(loaded.fps, 25u);
    EXPECT_EQ(loaded.loops, -1);
    EXPECT_EQ(loaded.frameCount, 3u);
    // Not stored in the file: loading sets it to 1, so the first keyframe plays in the first pass
    // only. A new animation has 0.
    EXPECT_EQ(loaded.loopStart, 1);
    EXPECT_EQ(loaded.name, path.string());
    ASSERT_EQ(loaded.keyframes.size(), 3u);
    EXPECT_TRUE(loaded.keyframes[1].empty());
    ASSERT_EQ(loaded.keyframes[2].size(), 3u);
    EXPECT_FLOAT_EQ(loaded.keyframes[0][0].step, 13.3333F);
    EXPECT_FLOAT_EQ(loaded.keyframes[2][0].step, 1e-7F);
    EXPECT_FLOAT_EQ(loaded.keyframes[2][1].step, 123457000.0F);
    EXPECT_EQ(loaded.keyframes[2][1].id, 61);
    EXPECT_EQ(loaded.keyframes[2][2].axis, 0);
    EXPECT_NE(ReadAll(path).find("1e-07 61 1 1.23457e+08 4 0 -0.5\r\n"), std::string::npos);
}

TEST_F(AnimationFileTest, ReaderTakesAnyWhiteSpace)
{
    const auto path = m_dir / "loose.ska";
    // Read in order: rate 30, 2 keyframes, 1 loop, then 2 entries (1 1 -12.5 and 2 0 30), then 0
    // entries for the second keyframe. Reading stops after the announced keyframes, so the words
    // at the end do no harm to the status.
    std::ofstream(path, std::ios::binary) << "  30 2\n1 2 1 1 -12.5\t2 0 30 0 trailing words";
    CAnimation animation;
    ASSERT_TRUE(animation.Load(path).ok());
    ASSERT_EQ(animation.keyframes.size(), 2u);
    EXPECT_FLOAT_EQ(animation.keyframes[0][0].step, -12.5F);
}

/// The keyframes as "id axis step" entries, keyframes separated by "|".
std::string Describe(const CAnimation& animation)
{
    std::string text;
    for (const Keyframe& keyframe : animation.keyframes) {
        // Compares addresses, not values, to find the first keyframe, since two keyframes may be
        // equal. An empty keyframe adds no text, so two bars in a row show one.
        if (&keyframe != &animation.keyframes.front())
            text += "|";
        for (const KeyEntry& e : keyframe) {
            // Long enough for two integers of up to 11 characters and a %g number of up to 12,
            // with the separators. %g prints six digits, as the file does.
            char entry[64];
            std::snprintf(entry, sizeof entry, "%s%d %d %g", &e == &keyframe.front() ? "" : " ", e.id, e.axis, e.step);
            text += entry;
        }
    }
    return text;
}

TEST_F(AnimationFileTest, FilesWithoutAFrameRateAreRefused)
{
    // Unlike other damage, a missing, unreadable or zero frame rate refuses the file as a whole.
    // The zero is a readable number and still refused.
    const struct {
        std::string text;
        const char* where;
    } cases[] = {
        {"0\r\n1\r\n1\r\n\r\n0\r\n", "line 1: the frame rate must be at least 1"},
        {"", "the file ends early: the frame rate was expected"},
        {"\x7f" "ELF\x02\x01\x01\xff\xfe", "line 1: the frame rate was expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto path = m_dir / "bad.ska";
        std::ofstream(path, std::ios::binary) << c.text;
        CAnimation animation;
        const common::Status status = animation.Load(path);
        EXPECT_EQ(status.code, common::StatusCode::Malformed);
        EXPECT_EQ(status.message.substr(path.string().size()), std::string(c.where[0] == 'l' ? ", " : ": ") + c.where);
        EXPECT_TRUE(animation.keyframes.empty());
        // A refused file leaves the default rate in place, not the 0 it held.
        EXPECT_EQ(animation.fps, 30u);
        EXPECT_EQ(animation.frameCount, 0u);
    }
}

// A damaged file loads as formatted extraction reads it: each unreadable number as 0, the
// keyframes that are there; the status tells that it was damaged and where.
TEST_F(AnimationFileTest, DamagedFilesLoadWhatIsThereAndTellWhere)
{
    // frameCount is what was really read, not what the file claims: 4000000000 keyframes become 1
    // when the file ends. A number too large for its type counts as unreadable, so bone id
    // 3000000000 becomes 0. In the last case the x stands for a count of 0; reading goes on behind
    // it, which gives an empty second keyframe and an intact third. When several things are wrong,
    // the message names the first.
    const struct {
        std::string text;
        const char* where;
        std::uint32_t frameCount;
        std::int32_t loops;
        const char* keyframes;
    } cases[] = {
        {"30\r\n-2\r\n1\r\n", "line 2: the number of keyframes was expected", 0, 1, ""},
        {"30\r\n1\r\nmany\r\n\r\n1\r\n1 1 5\r\n", "line 3: the number of loops was expected", 1, 1, "1 1 5"},
        {"30\r\n4000000000\r\n1\r\n\r\n0\r\n", "the file ends early: the number of entries of a keyframe was expected",
         1, 1, ""},
        {"30\r\n1\r\n1\r\n\r\n2\r\n1 1 -12.5 2 x 30\r\n", "line 6: an axis index was expected", 1, 1,
         "1 1 -12.5 2 0 30"},
        {"30\r\n1\r\n1\r\n\r\n1\r\n1 1\r\n", "the file ends early: a step in degrees was expected", 1, 1, "1 1 0"},
        {"30\r\n1\r\n1\r\n\r\n1\r\n3000000000 0 1\r\n", "line 6: a bone id was expected", 1, 1, "0 0 1"},
        {"30\r\n1\r\n1\r\n\r\n4294967295\r\n1 1 1\r\n", "the file ends early: an entry of a keyframe was expected", 1,
         1, "1 1 1"},
        {"30\r\n1\r\n1\r\n\r\n1\r\n1 1 nan\r\n", "line 6: a step in degrees was expected", 1, 1, "1 1 0"},
        {"30\r\n1\r\n1\r\n\r\n1\r\n1 1 " + std::string(100000, '9') + "\r\n", "line 6: a step in degrees was expected",
         1, 1, "1 1 0"},
        {std::string("30\r\n1\r\n1\r\n\r\n1\r\n1 1") + '\0' + "5\r\n", "line 6: a step in degrees was expected", 1, 1,
         "1 1 0"},
        {"25\r\n3\r\n-1\r\n\r\n1\r\n2 0 4\r\n\r\nx\r\n1\r\n3 0 6\r\n\r\n", "line 8: the number of entries of a keyframe was expected",
         3, -1, "2 0 4||3 0 6"},
    };
    for (const auto& c : cases) {
        // Shortened because one of the texts holds a number of 100000 digits.
        SCOPED_TRACE(c.text.substr(0, 60));
        const auto path = m_dir / "damaged.ska";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        CAnimation animation;
        const common::Status status = animation.Load(path);
        EXPECT_EQ(status.code, common::StatusCode::Incomplete);
        EXPECT_EQ(status.message.substr(path.string().size()), std::string(c.where[0] == 'l' ? ", " : ": ") + c.where);
        EXPECT_EQ(animation.frameCount, c.frameCount);
        EXPECT_EQ(animation.loops, c.loops);
        EXPECT_EQ(animation.loopStart, 1);
        EXPECT_EQ(Describe(animation), c.keyframes);
    }
}

// Cut anywhere after its frame rate, an animation file keeps the keyframes before the cut
// with their values; only the keyframe the cut runs through may differ.
TEST_F(AnimationFileTest, FileCutAnywhereKeepsTheKeyframesBeforeTheCut)
{
    CAnimation saved;
    saved.fps = 25;
    saved.loops = 3;
    saved.keyframes = {{{1, 1, -12.5F}, {2, 0, 30.0F}}, {}, {{17, 0, 0.25F}}};
    const auto path = m_dir / "cut.ska";
    ASSERT_TRUE(saved.Save(path).ok());
    const std::string text = ReadAll(path);
    const std::string whole = Describe(saved);
    // Stops short of the full size, so at least the last byte is missing each time.
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, cut);
        CAnimation animation;
        const common::Status status = animation.Load(path);
        // rfind with position 0 tests whether the message begins with the path: 0 if it does, npos
        // if not. Each failure must name the file, and a success must not.
        EXPECT_EQ(status.message.rfind(path.string(), 0), status.ok() ? std::string::npos : 0u) << status.message;
        // Only a cut within the frame rate may refuse the file. One byte leaves "2", itself a
        // usable rate, so the rate is compared only for longer cuts.
        if (status.code == common::StatusCode::Malformed) {
            EXPECT_LE(cut, 2u);
            EXPECT_TRUE(animation.keyframes.empty());
            continue;
        }
        if (cut > 2)
            EXPECT_EQ(animation.fps, 25u);
        const std::string loaded = Describe(animation);
        // Everything up to the last bar belongs to finished keyframes and must match. What follows
        // may differ even with an ok status: a cut inside 0.25 can leave 0.2, a complete number.
        // With no bar there is only one keyframe and nothing to compare.
        const std::size_t lastKeyframe = loaded.rfind('|') == std::string::npos ? 0 : loaded.rfind('|') + 1;
        EXPECT_EQ(loaded.substr(0, lastKeyframe), whole.substr(0, lastKeyframe));
        EXPECT_LE(animation.keyframes.size(), 3u);
    }
}

TEST_F(AnimationFileTest, MissingFileLeavesAnEmptyAnimationNamedAfterIt)
{
    CAnimation animation;
    const auto path = m_dir / "none.ska";
    const common::Status status = animation.Load(path);
    EXPECT_EQ(status.code, common::StatusCode::CannotOpen);
    EXPECT_EQ(status.message, "can't open animation file \"" + path.string() + "\": the file does not exist");
    // The name changes although the load failed, unlike a failed save, which keeps the old one.
    EXPECT_EQ(animation.name, path.string());
    EXPECT_EQ(animation.loops, 1);
    EXPECT_TRUE(animation.keyframes.empty());
}

TEST_F(AnimationFileTest, FailedSaveIsReportedAndLeavesWhatWasThere)
{
    CAnimation animation;
    animation.keyframes = {{{1, 0, 1.0F}}};
    animation.name = "walk.ska";
    EXPECT_EQ(animation.Save(m_dir / "no-such-folder" / "a.ska").code, common::StatusCode::CannotWrite);
    EXPECT_EQ(animation.name, "walk.ska");

    const auto occupied = m_dir / "occupied.ska";
    std::filesystem::create_directory(occupied);
    // The entry keeps the folder from being empty, so a save that removed or replaced its target
    // would be noticed. It is also the only thing left in the temporary folder when the entries
    // are counted, which must happen before the next file is created.
    std::ofstream(occupied / "kept") << "kept";
    EXPECT_EQ(animation.Save(occupied).code, common::StatusCode::CannotWrite);
    EXPECT_EQ(ReadAll(occupied / "kept"), "kept");
    // No temporary is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1);

    const auto path = m_dir / "shorter.ska";
    // Longer than the new content, so any part of the old file that survived would show up behind
    // it.
    std::ofstream(path, std::ios::binary) << std::string(500, 'x');
    ASSERT_TRUE(animation.Save(path).ok());
    EXPECT_EQ(ReadAll(path), "30\r\n1\r\n1\r\n\r\n1\r\n1 0 1\r\n\r\n");
}

} // namespace
} // namespace skelvio
