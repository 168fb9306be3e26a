/*
 * Drives a CStreamPair through the fixture's recording window and scripted prompt, and reads the
 * outcome back from captions, trackbars, timers, redraw counts and logged messages. The tests go
 * from opening and refusing files through navigation, playback and the search for the light change
 * to locking the two streams together. Positions are relative to a stream's start, which Lock
 * moves to the current frame, while a panel's frame number counts from the start of the file. Most
 * tests therefore open, then go to a frame, and only then search or lock.
 */
#include "markora/model/stream_pair.h"

#include "pair_fixture.h"

#include "avi_fixtures.h"
#include "common/leading_number.h"
#include "support/file_text.h"

#include <fstream>

namespace markora {
namespace {

using namespace test;
using StreamPairTest = test::PairFixture;

TEST_F(StreamPairTest, OpenSetsRangeCaptionAndWindow)
{
    EXPECT_EQ(m_pair.LoadedStreamCount(), 0);
    Open(2, 10);
    EXPECT_EQ(m_pair.LoadedStreamCount(), 1);
    EXPECT_EQ(m_window.ControlText(kCaption[2]), "Stream 2, Length: 10 frames, Synchronized: No");
    EXPECT_EQ(m_window.ControlText(kCaption[1]), "Sequence No. 1 - Not loaded");
    const auto bar = m_window.TrackbarOf(kTrackbar[2]);
    EXPECT_EQ(bar.minimum, 0);
    // Panel 3 shows the frame three after the position, so with 10 frames position 6 is the last
    // that fills panels 0 to 3, with frames 6 to 9.
    EXPECT_EQ(bar.maximum, 6);
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(m_pair.Stream(2).panel(3).frame, 3);
    // One list more than there are frames.
    EXPECT_EQ(m_pair.Stream(2).markerLists().size(), 11u);
    // Opening stream 2 redraws the panels of stream 1 as well.
    EXPECT_GT(m_window.Invalidations(kFirstPanel[1]), 0);
    EXPECT_GT(m_window.Invalidations(kFirstPanel[2]), 0);
    EXPECT_THROW(m_pair.Stream(3), std::out_of_range);

    // Move away from 0 first, so that opening again is seen to reset the position.
    m_pair.GoTo(2, 5);
    Open(2, 10);
    EXPECT_EQ(m_window.TrackbarOf(kTrackbar[2]).position, 0);
    EXPECT_EQ(m_pair.Stream(2).panel(0).frame, 0);
}

TEST_F(StreamPairTest, FileWithoutVideoIsToldAndLeavesTheStreamAsItWas)
{
    Open(1, 10);
    m_pair.GoTo(1, 4);
    // A marker as witness: if a failed open rebuilt the lists, it would be gone.
    m_pair.Stream(1).markerLists()[2].push_back({.x = 5, .y = 6});
    std::ofstream(m_dir / "notes.avi") << "not a recording";
    aviwriter::WriteAudioOnlyAvi(m_dir / "audio.avi", 0.5);
    const struct {
        std::filesystem::path bad;
        const char* why;
    } cases[] = {
        {m_dir / "missing.avi", "the file does not exist"},
        {m_dir / "notes.avi", "no video stream can be read from the file"},
        {m_dir / "audio.avi", "no video stream can be read from the file"},
    };
    for (const auto& [bad, why] : cases) {
        SCOPED_TRACE(bad.string());
        // The log is emptied so that exactly one message per refused file can be checked.
        m_prompt.ClearLog();
        const common::Status outcome = m_pair.OpenStream(1, bad);
        EXPECT_EQ(outcome.code, common::StatusCode::CannotOpen);
        ASSERT_EQ(m_prompt.Messages(), std::vector<std::string>{"Video cannot be opened"});
        EXPECT_EQ(m_prompt.Log()[0].detail, bad.string() + ": " + why);
        EXPECT_EQ(m_prompt.Log()[0].caption, "Markora");
        EXPECT_EQ(m_pair.Stream(1).length(), 10);
        EXPECT_EQ(Position(1), 4);
        EXPECT_EQ(m_pair.Stream(1).markerLists()[2].size(), 1u);
        EXPECT_EQ(m_window.ControlText(kCaption[1]), "Stream 1, Length: 10 frames, Synchronized: No");
    }
}

// Runs the pair on files decoded by FFmpeg, because the refusal texts checked here name the
// codecs, which the in-memory sources leave out.
class RealFilesPairTest : public PairFixture {
protected:
    RealFilesPairTest() : PairFixture(Recordings::AviFiles) {}
};

// A refused file says what it holds instead, codecs named as the decoder library names them.
TEST_F(RealFilesPairTest, RefusedFileNamesTheCodecsItHolds)
{
    aviwriter::WriteAudioOnlyAvi(m_dir / "audio.avi", 0.5);
    // Video of a codec no decoder knows: its tags say "ZZZZ" where they said "MJPG".
    test::WriteNumberedAvi(m_dir / "unknown.avi", {.codec = aviwriter::Codec::Mjpeg}, 2);
    std::string bytes = gait::test::FileText(m_dir / "unknown.avi");
    // The new tag is as long as the old one, so sizes and offsets in the file stay valid. The
    // search can resume at the same place because ZZZZ no longer matches.
    for (std::size_t at = bytes.find("MJPG"); at != std::string::npos; at = bytes.find("MJPG", at))
        bytes.replace(at, 4, "ZZZZ");
    std::ofstream(m_dir / "unknown.avi", std::ios::binary | std::ios::trunc) << bytes;
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"audio.avi", "no video stream can be read from the file (it holds pcm_s16le audio)"},
        {"unknown.avi", "none of its frames can be decoded (it holds ZZZZ video)"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file);
        m_prompt.ClearLog();
        EXPECT_EQ(m_pair.OpenStream(1, m_dir / file).code, common::StatusCode::CannotOpen);
        ASSERT_EQ(m_prompt.Log().size(), 1u);
        EXPECT_EQ(m_prompt.Log()[0].detail, (m_dir / file).string() + ": " + why);
    }
}

// Without a recording the calls return 1 and the window keeps its state: no redraw, trackbar at 0,
// button still on Play.
TEST_F(StreamPairTest, NavigationWithoutVideoDoesNothing)
{
    EXPECT_EQ(m_pair.StepNext(1), 1);
    EXPECT_EQ(m_pair.GoTo(2, 3), 1);
    EXPECT_EQ(m_pair.TogglePlay(1), 1);
    m_pair.NextCommand(1);
    EXPECT_EQ(m_window.TrackbarOf(kTrackbar[1]).position, 0);
    EXPECT_EQ(m_window.Invalidations(kFirstPanel[1]), 0);
    EXPECT_EQ(m_window.ControlText(kPlay[1]), "Play");
}

TEST_F(StreamPairTest, GoSetsTheTrackbarEvenWhenRefused)
{
    Open(1, 10);
    m_pair.GoCommand(1, common::ReadLeadingInteger("5"));
    EXPECT_EQ(Position(1), 5);
    // Stands for a trackbar dragged out of step. Position 7 is past the maximum of 6 for 10
    // frames, so the command is refused, yet the trackbar must return to 5.
    m_window.SetTrackbarPosition(kTrackbar[1], 99);
    m_pair.GoCommand(1, 7);
    EXPECT_EQ(Position(1), 5);
    EXPECT_EQ(m_window.TrackbarOf(kTrackbar[1]).position, 5);
}

TEST_F(StreamPairTest, PlaybackRunsToTheEndAndStartsAgain)
{
    Open(1, 10);
    m_pair.PlayCommand(1);
    EXPECT_TRUE(m_window.TimerRunning(1));
    EXPECT_EQ(m_window.ControlText(kPlay[1]), "Pause");
    std::vector<int> positions;
    // The window only notes that a timer was started, so the test makes each tick itself. Playback
    // reaches 7, one past the trackbar's maximum, before it starts again at 0.
    for (int tick = 0; tick < 9; ++tick) {
        m_pair.PlayTick(1);
        positions.push_back(Position(1));
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    m_pair.PlayCommand(1);
    EXPECT_FALSE(m_window.TimerRunning(1));
    EXPECT_EQ(m_window.ControlText(kPlay[1]), "Play");
}

// The light goes on at frames 11 and 26, so these are the first lit frames, and each stream must
// find its own.
TEST_F(StreamPairTest, FindSamplesMovesEachStreamToTheFirstFrameAfterTheChange)
{
    Open(1, 40, 11);
    Open(2, 40, 26);
    m_pair.GoTo(1, 5);
    m_pair.GoTo(2, 3);
    EXPECT_TRUE(m_pair.FindSamples());
    EXPECT_EQ(Position(1), 11);
    EXPECT_EQ(Position(2), 26);
    EXPECT_EQ(m_window.TrackbarOf(kTrackbar[1]).position, 11);
    EXPECT_EQ(m_window.TrackbarOf(kTrackbar[2]).position, 26);
    EXPECT_TRUE(m_prompt.Log().empty());
}

TEST_F(StreamPairTest, FindSamplesWithoutAChangeGoesBackAndAsks)
{
    struct Case {
        int change1, change2;
        bool answer;
        const char* question;
        int position1, position2;
    };
    // Stream 1 is searched first. Answering no leaves stream 2 unsearched at 3, while yes lets it
    // go on to 26. A stream without a change returns to where it was, and the result is false even
    // after a yes.
    const Case cases[] = {
        {-1, 26, false, "Stream 1: No synchronization point found!\nContinue?", 5, 3},
        {-1, 26, true, "Stream 1: No synchronization point found!\nContinue?", 5, 26},
        {11, -1, true, "Stream 2: No synchronization point found!\nContinue?", 11, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + (c.answer ? " yes" : " no"));
        m_prompt.ClearLog();
        Open(1, 40, c.change1);
        Open(2, 40, c.change2);
        m_pair.GoTo(1, 5);
        m_pair.GoTo(2, 3);
        // The answer must be queued before the search, which asks its question while it runs.
        m_prompt.QueueAnswer(c.answer);
        EXPECT_FALSE(m_pair.FindSamples());
        EXPECT_EQ(m_prompt.Questions(), std::vector<std::string>{c.question});
        EXPECT_EQ(Position(1), c.position1);
        EXPECT_EQ(Position(2), c.position2);
        EXPECT_EQ(m_window.TrackbarOf(kTrackbar[1]).position, c.position1);
    }
}

TEST_F(StreamPairTest, SynchronisationNeedsBothStreams)
{
    Open(1, 40, 11);
    m_pair.GoTo(1, 5);
    EXPECT_FALSE(m_pair.FindSamples());
    // With one stream open, Lock and Unlock change nothing: no flag, no new length, no move and no
    // message.
    m_pair.Lock();
    EXPECT_FALSE(m_pair.IsLocked());
    EXPECT_EQ(Position(1), 5);
    EXPECT_EQ(m_pair.Stream(1).length(), 40);
    EXPECT_EQ(m_window.ControlText(kCaption[1]), "Stream 1, Length: 40 frames, Synchronized: No");
    m_pair.NextCommand(1);
    EXPECT_EQ(Position(1), 6);
    m_pair.Unlock();
    EXPECT_EQ(Position(1), 6);
    EXPECT_EQ(m_window.ControlText(kCaption[2]), "Sequence No. 2 - Not loaded");
    EXPECT_TRUE(m_prompt.Log().empty());
}

TEST_F(StreamPairTest, LockSharesTheRemainingLengthAndUnlockRestoresTheFiles)
{
    Open(1, 300);
    Open(2, 250);
    m_pair.GoTo(1, 20);
    m_pair.GoTo(2, 100);
    m_pair.Lock();
    ASSERT_TRUE(m_pair.IsLocked());
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // From frame 20 stream 1 has 280 frames left and from frame 100 stream 2 has 150; both
        // take the smaller number, and their positions start again at 0.
        EXPECT_EQ(m_pair.Stream(n).length(), 150);
        EXPECT_EQ(Position(n), 0);
        const auto bar = m_window.TrackbarOf(kTrackbar[n]);
        EXPECT_EQ(bar.maximum, 146);
        EXPECT_EQ(bar.position, 0);
        EXPECT_EQ(m_window.ControlText(kCaption[n]),
                  "Stream " + std::to_string(n) + ", Length: 150 frames, Synchronized: Yes");
    }

    m_pair.NextCommand(1);
    EXPECT_EQ(Position(1), 1);
    EXPECT_EQ(Position(2), 1);
    m_pair.PrevCommand(2);
    m_pair.GoCommand(2, 7);
    EXPECT_EQ(Position(1), 7);
    // Shared position 7 lies on file frames 20 + 7 = 27 and 100 + 7 = 107.
    EXPECT_EQ(m_pair.Stream(1).panel(0).frame, 27);
    EXPECT_EQ(m_pair.Stream(2).panel(0).frame, 107);

    m_pair.Unlock();
    EXPECT_FALSE(m_pair.IsLocked());
    // Unlocking keeps the frames on show: positions count from the file's start again, so 7
    // becomes 27 and 107.
    const int lengths[3] = {0, 300, 250}, currents[3] = {0, 27, 107};
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(m_pair.Stream(n).length(), lengths[n]);
        EXPECT_EQ(Position(n), currents[n]);
        const auto bar = m_window.TrackbarOf(kTrackbar[n]);
        EXPECT_EQ(bar.maximum, lengths[n] - 4);
        EXPECT_EQ(bar.position, currents[n]);
        EXPECT_EQ(m_window.ControlText(kCaption[n]), "Stream " + std::to_string(n) + ", Length: " +
                                                         std::to_string(lengths[n]) + " frames, Synchronized: No");
    }
    // Once unlocked, a step in stream 1 no longer moves stream 2.
    m_pair.NextCommand(1);
    EXPECT_EQ(Position(2), 107);
}

TEST_F(StreamPairTest, OpeningWhileLockedResetsThatStreamAndKeepsTheFlag)
{
    Open(1, 40);
    Open(2, 40);
    m_pair.GoTo(2, 10);
    m_pair.Lock();
    // Stream 1 had 40 frames left and stream 2 had 30, so both were locked at 30. The new file
    // replaces only stream 2's length and caption.
    Open(2, 20);
    EXPECT_TRUE(m_pair.IsLocked());
    EXPECT_EQ(m_window.ControlText(kCaption[2]), "Stream 2, Length: 20 frames, Synchronized: No");
    EXPECT_EQ(m_window.ControlText(kCaption[1]), "Stream 1, Length: 30 frames, Synchronized: Yes");
    // The flag still stands, so a command for stream 1 also moves the newly opened stream 2, from
    // 0 to 1.
    m_pair.NextCommand(1);
    EXPECT_EQ(Position(2), 1);
}

TEST_F(StreamPairTest, PlayWhileLockedTogglesEachButtonByItsOwnText)
{
    Open(1, 20);
    Open(2, 20);
    // Stream 2 is already playing when the lock is made, so the one command that follows starts
    // stream 1 and pauses stream 2.
    m_pair.PlayCommand(2);
    m_pair.Lock();
    m_pair.PlayCommand(1);
    EXPECT_EQ(m_window.ControlText(kPlay[1]), "Pause");
    EXPECT_EQ(m_window.ControlText(kPlay[2]), "Play");
    EXPECT_TRUE(m_window.TimerRunning(1));
    EXPECT_FALSE(m_window.TimerRunning(2));
}

} // namespace
} // namespace markora
