/*
 * Moves a window of four neighbouring panels over short recordings and checks which frames the
 * panels claim and which pictures they hold. Most sources live in memory and draw each frame's
 * number into its picture, so a wrong picture under a right frame number is caught. GoTo, Next,
 * Prev and FindSyncPoint return 0 when they moved and 1 when they refused. Positions count from
 * the start of the locked range, while panel frames stay absolute. One test uses a real H.264 file
 * to count the seeks behind jumps and steps.
 */
#include "markora/model/video_stream.h"

#include "avi_fixtures.h"
#include "markora/model/avi_frame_source.h"
#include "memory_frame_source.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>

namespace markora {
namespace {

using test::NumberedPicture;
using test::Picture;
using test::ReadNumber;

/// A stream on a recording of `count` numbered pictures, window on position 0.
class NumberedStream : public ::testing::Test {
protected:
    // Call it before using the stream; a second Attach in a test replaces this recording.
    void Load(int count)
    {
        m_stream.Attach(test::MemorySourceOf(count, [](int f) { return NumberedPicture(64, 48, f); }));
        ASSERT_EQ(m_stream.GoTo(0), 0);
    }
    /// Frame numbers the panels claim and the numbers their pictures show.
    void ExpectWindow(std::vector<int> frames, std::vector<int> pictures)
    {
        // Frame and picture are checked separately because they may differ: at the end of a
        // recording the last panel claims a frame that does not exist and keeps the picture before
        // it.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(m_stream.panel(i).frame, frames[i]) << "panel " << i;
            EXPECT_EQ(ReadNumber(m_stream.panel(i).image), pictures[i]) << "panel " << i;
        }
    }

    CVideoStream m_stream;
};

TEST_F(NumberedStream, TenFrameWalk)
{
    Load(10);
    EXPECT_EQ(m_stream.length(), 10);
    // One list more than there are frames, because stepping to the end brings position 10 into the
    // window.
    EXPECT_EQ(m_stream.markerLists().size(), 11u);
    ExpectWindow({0, 1, 2, 3}, {0, 1, 2, 3});
    EXPECT_EQ(m_stream.Prev(), 1);
    EXPECT_EQ(m_stream.GoTo(-1), 1);

    // Six is the last position where the four panels show real frames: 10 − 4 = 6.
    for (int position = 0; position <= 6; ++position) {
        ASSERT_EQ(m_stream.GoTo(position), 0);
        EXPECT_FALSE(m_stream.IsAtEnd()) << position;
    }
    ExpectWindow({6, 7, 8, 9}, {6, 7, 8, 9});
    // A jump to 7 is refused although Next reaches it just below; the refused call leaves the
    // position alone.
    EXPECT_EQ(m_stream.GoTo(7), 1);
    EXPECT_EQ(m_stream.RelativePosition(), 6);

    ASSERT_EQ(m_stream.Next(), 0);
    EXPECT_EQ(m_stream.RelativePosition(), 7);
    EXPECT_TRUE(m_stream.IsAtEnd());
    ExpectWindow({7, 8, 9, 10}, {7, 8, 9, 9}); // frame 10 does not exist: the picture stays
    EXPECT_TRUE(m_stream.panel(3).image == m_stream.panel(2).image);
    EXPECT_EQ(m_stream.Next(), 1);
    ExpectWindow({7, 8, 9, 10}, {7, 8, 9, 9});

    // Going back from the end has to bring back picture 6 in front and put a real frame into the
    // last panel again.
    ASSERT_EQ(m_stream.Prev(), 0);
    EXPECT_FALSE(m_stream.IsAtEnd());
    ExpectWindow({6, 7, 8, 9}, {6, 7, 8, 9});
    // Ends at the first refusal, which comes at position 0.
    while (m_stream.Prev() == 0) {
    }
    EXPECT_EQ(m_stream.RelativePosition(), 0);
    ExpectWindow({0, 1, 2, 3}, {0, 1, 2, 3});
}

TEST_F(NumberedStream, StepsMovePicturesWhole)
{
    Load(12);
    // Copies, because the step below changes what the panels hold.
    const CFrameImage second = m_stream.panel(1).image;
    const CFrameImage last = m_stream.panel(3).image;
    ASSERT_EQ(m_stream.Next(), 0);
    // A step forward hands each picture to the panel on its left, so only the last panel needs a
    // new frame; a step back does the reverse.
    EXPECT_TRUE(m_stream.panel(0).image == second);
    EXPECT_TRUE(m_stream.panel(2).image == last);
    ExpectWindow({1, 2, 3, 4}, {1, 2, 3, 4});
    ASSERT_EQ(m_stream.Prev(), 0);
    EXPECT_TRUE(m_stream.panel(1).image == second);
    ExpectWindow({0, 1, 2, 3}, {0, 1, 2, 3});
}

TEST_F(NumberedStream, LockedRangeAndBack)
{
    Load(10);
    ASSERT_EQ(m_stream.GoTo(2), 0);
    // The range begins at the current position, so frames 2 to 6 become relative positions 0 to 4.
    m_stream.LockTo(5);
    EXPECT_EQ(m_stream.start(), 2);
    EXPECT_EQ(m_stream.length(), 5);
    EXPECT_EQ(m_stream.RelativePosition(), 0);
    EXPECT_EQ(m_stream.panel(1).RelativeFrame(), 1);
    // The jump limit follows the locked length: 5 − 4 = 1. Position 1 shows frames 3 to 6 and so
    // ends on the last frame of the range.
    EXPECT_EQ(m_stream.GoTo(2), 1);
    ASSERT_EQ(m_stream.GoTo(1), 0);
    ExpectWindow({3, 4, 5, 6}, {3, 4, 5, 6});
    ASSERT_EQ(m_stream.Prev(), 0);
    EXPECT_EQ(m_stream.Prev(), 1); // the range starts at absolute frame 2
    m_stream.Unlock();
    EXPECT_EQ(m_stream.start(), 0);
    EXPECT_EQ(m_stream.length(), 10);
    // Unlocking leaves the window where it was; only the relative numbers change, from 0 to 2.
    EXPECT_EQ(m_stream.current(), 2);
    EXPECT_EQ(m_stream.panel(0).RelativeFrame(), 2);
}

TEST_F(NumberedStream, AttachStartsOverWithEmptyMarkerLists)
{
    Load(10);
    // A label and a lock are set so that the next Attach has something to clear.
    m_stream.markerLists().at(3).push_back(CMarker{5, 6, false, FOOT, 0});
    m_stream.LockTo(4);
    m_stream.Attach(test::MemorySourceOf(5, [](int f) { return NumberedPicture(32, 32, f); }));
    EXPECT_EQ(m_stream.start(), 0);
    EXPECT_EQ(m_stream.length(), 5);
    ASSERT_EQ(m_stream.markerLists().size(), 6u);
    for (const CMarkerList& list : m_stream.markerLists())
        EXPECT_TRUE(list.empty());
    // The null source is refused before anything is replaced, so the stream keeps its five frames.
    EXPECT_THROW(m_stream.Attach(nullptr), std::invalid_argument);
    EXPECT_EQ(m_stream.length(), 5);
}

TEST_F(NumberedStream, IndexOutsideAListThrows)
{
    // Six frames give lists 0 to 6, which makes 7 the first index outside.
    Load(6);
    const int current = m_stream.current();
    for (int bad : {-1, 4})
        EXPECT_THROW(m_stream.panel(bad), std::out_of_range) << bad;
    EXPECT_THROW(m_stream.Similarity(0, 4), std::out_of_range);
    EXPECT_THROW(m_stream.markerLists().at(7), std::out_of_range);
    EXPECT_EQ(m_stream.current(), current);
}

// A jump decodes its four frames after one seek, a step reads on; on B-frame video too.
TEST(VideoStream, JumpSeeksOnceAndStepsReadOn)
{
    gait::test::TempDir dir;
    const auto path = dir / "h264.avi";
    test::WriteNumberedAvi(path, {.codec = aviwriter::Codec::H264, .bFrames = 3, .keyframeInterval = 12}, 60);
    auto owned = std::make_unique<CAviFrameSource>(path.string());
    // The stream takes ownership below; this pointer only reads the seek counter and is valid as
    // long as the stream keeps the source.
    CAviFrameSource* source = owned.get();
    CVideoStream stream;
    stream.Attach(std::move(owned));
    // The jumps go back and forth so that none starts where the last read stopped; otherwise a
    // jump could do without its seek.
    for (int position : {30, 5, 44, 17, 54}) {
        const int seeks = source->SeekCount();
        ASSERT_EQ(stream.GoTo(position), 0);
        EXPECT_EQ(source->SeekCount(), seeks + 1) << position;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ReadNumber(stream.panel(i).image), position + i);
        // Two steps need two further frames, read on from the fourth one of the jump. From 54 they
        // are 58 and 59, the last frames of the file.
        stream.Next();
        stream.Next();
        EXPECT_EQ(source->SeekCount(), seeks + 1) << position;
        EXPECT_EQ(ReadNumber(stream.panel(3).image), std::min(position + 5, 59));
    }
}

TEST(VideoStream, WithoutVideoEverythingRefuses)
{
    CVideoStream stream;
    EXPECT_FALSE(stream.HasVideo());
    EXPECT_EQ(stream.panelCount(), 4);
    // Panels exist without video and already refer to the stream that owns them.
    EXPECT_EQ(&stream.panel(2).stream, &stream);
    EXPECT_EQ(stream.GoTo(0), 1);
    EXPECT_EQ(stream.Next(), 1);
    EXPECT_EQ(stream.Prev(), 1);
    EXPECT_EQ(stream.FindSyncPoint(0), 1);
    stream.Unlock();
    EXPECT_EQ(stream.length(), 0);
    EXPECT_TRUE(stream.markerLists().empty());
}

TEST(VideoStream, ControlIdsOfBothStreams)
{
    struct Case {
        const StreamControlIds& ids;
        int statics[4], groups[4], caption, trackbar, play;
    };
    // Written out one by one because the numbers do not run on: the last group of stream 2 is
    // 1023, not 1043, which is stream 1's play button.
    const Case cases[] = {
        {kStream1ControlIds, {1002, 1003, 1004, 1005}, {1036, 1037, 1038, 1039}, 1016, 1010, 1043},
        {kStream2ControlIds, {1006, 1007, 1008, 1009}, {1040, 1041, 1042, 1023}, 1017, 1011, 1044},
    };
    for (const Case& c : cases) {
        CVideoStream stream;
        stream.SetControlIds(c.ids);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(stream.panel(i).staticId, c.statics[i]);
            EXPECT_EQ(stream.panel(i).groupId, c.groups[i]);
        }
        EXPECT_EQ(stream.firstPanelId(), c.statics[0]);
        EXPECT_EQ(stream.captionId(), c.caption);
        EXPECT_EQ(stream.trackbarId(), c.trackbar);
        EXPECT_EQ(stream.playButtonId(), c.play);
    }
}

TEST(VideoStream, SimilarityFigures)
{
    constexpr int kW = 16, kH = 12;
    const Picture black(kW, kH, 0, 0, 0), white(kW, kH, 255, 255, 255);
    // Frames 0 and 2 are equal, frame 1 is their opposite and frame 3 has structure.
    const Picture pictures[] = {black, white, black, NumberedPicture(kW, kH, 5)};
    CVideoStream stream;
    stream.Attach(test::MemorySourceOf(4, [&](int f) { return pictures[f]; }));
    ASSERT_EQ(stream.GoTo(0), 0);

    const double n = kW * kH;
    // With 16 × 12 = 192 pixels, 3n + 1 is 577 and the figure is about 0.99609. Flat black and
    // flat white thus still score close to 1, and the order of the two panels makes no difference.
    const double blackWhite = (254.0 + 1.0 / (3.0 * n + 1.0)) / 255.0;
    EXPECT_NEAR(stream.Similarity(0, 2), 1.0, 1e-6);
    EXPECT_NEAR(stream.Similarity(3, 3), 1.0, 1e-6);
    EXPECT_NEAR(stream.Similarity(0, 1), blackWhite, 1e-6);
    EXPECT_NEAR(stream.Similarity(1, 0), blackWhite, 1e-6);
    EXPECT_GT(stream.Similarity(0, 3), 0.0f);
    EXPECT_LT(stream.Similarity(0, 3), 1.0f);
}

/// Noise pictures, dark up to `change` and bright from it on: neighbours on either side look
/// alike (similarity near 1), the two sides do not (near 0).
std::unique_ptr<CFrameSource> ChangeAt(int count, int change)
{
    return test::MemorySourceOf(count, [&](int f) {
        // Seeding with the frame number gives a frame the same noise each time it is drawn and
        // different noise from its neighbours.
        std::mt19937 rng(static_cast<unsigned>(f));
        Picture p(64, 48);
        // Dark bytes lie in 0 to 127 and bright ones in 128 to 255, so the two sides never overlap
        // and the sum fits a byte.
        const int base = f >= change ? 128 : 0;
        for (auto& b : p.bgr)
            b = static_cast<std::uint8_t>(base + rng() % 128);
        return p;
    });
}

TEST(VideoStream, FindSyncPoint)
{
    constexpr int kFrames = 30; // L − 3 = 27
    struct Case {
        int change, from, result, position;
    };
    // The third row ends on 27, which only stepping can reach, since a jump stops at 30 − 4 = 26.
    // In the last row the change lies past frame 29, so the whole recording is dark.
    const Case cases[] = {
        {11, 0, 0, 11},       // the first frame after the change
        {11, 5, 0, 11},
        {27, 0, 0, 27},       // seen with the window at 25, left on 27
        {28, 0, 1, 0},        // seen only at the end of the range: not found
        {1, 0, 1, 0},         // frames 0 and 1 are never compared
        {kFrames, 4, 1, 4},   // no change at all: back where the search began
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("change at " + std::to_string(c.change) + " from " + std::to_string(c.from));
        // A new stream for each row, so that no position is carried over from the row before.
        CVideoStream stream;
        stream.Attach(ChangeAt(kFrames, c.change));
        EXPECT_EQ(stream.FindSyncPoint(c.from), c.result);
        // Without a lock the relative position and the first panel's frame are the same number;
        // checking both shows that the window moved along with the position.
        EXPECT_EQ(stream.RelativePosition(), c.position);
        EXPECT_EQ(stream.panel(0).frame, c.position);
    }
}

} // namespace
} // namespace markora
