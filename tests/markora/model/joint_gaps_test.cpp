/*
 * Checks how missing joints are counted over the stretch of frames that carry joint labels, and
 * how the counts are worded. The plain tests feed hand-made marker lists to CountJointGaps and
 * pass its result to GapStatusText. The fixture tests do the same on streams with video, where
 * locking narrows the frames counted and where the frame dialog's text depends on which command
 * labelled the stream.
 */
#include "markora/model/joint_gaps.h"

#include "markora/model/joint_commands.h"
#include "markora/model/joint_labels.h"
#include "pair_fixture.h"

#include <gtest/gtest.h>

namespace markora {
namespace {

// The markers share one position because the counting tests differ in labels alone.
CMarkerList Frame(std::initializer_list<int> labels)
{
    CMarkerList list;
    for (int label : labels)
        list.push_back({.x = 1, .y = 1, .label = label});
    return list;
}

TEST(JointGaps, CountsTheMissingJointsOfTheTrackedStretch)
{
    const CMarkerList all = Frame({PELVIS, FEMUR, LOWER_LEG, FOOT, TOE, NOT_ASSIGNED});
    const std::vector<CMarkerList> lists = {
        Frame({NOT_ASSIGNED}),                 // before the stretch: not counted
        all,
        Frame({PELVIS, FEMUR, LOWER_LEG, TOE, TALUS}),  // heel missing
        Frame({}),                              // inside the stretch: all five missing
        all,
        Frame({NOT_ASSIGNED, NOT_ASSIGNED}),    // after it
    };
    // The stretch runs from frame 1 to frame 4, the first and last with a joint label. Frame 2
    // lacks one joint and frame 3 all five, so there are 6 gaps in 2 frames, and 4 - 2 = 2 frames
    // show the full leg.
    const JointGapCount count = CountJointGaps(lists);
    ASSERT_TRUE(count.span);
    EXPECT_EQ(count.span->first, 1u);
    EXPECT_EQ(count.span->last, 4u);
    EXPECT_EQ(count.gaps, 6);
    EXPECT_EQ(count.framesWithGaps, 2);
    EXPECT_EQ(count.firstGapFrame, 2u);
    EXPECT_EQ(GapStatusText(1, count), "Stream 1: 4 frames tracked, the leg fully seen in 2 frames, 6 joint gaps in 2 frames, the first at frame 2");
    EXPECT_EQ(GapStatusText(2, count), "Stream 2: 4 frames tracked, the leg fully seen in 2 frames, 6 joint gaps in 2 frames, the first at frame 2");

    // Joints are numbered from the hip down, 0 to 4, so the heel is 3.
    EXPECT_EQ(MissingJoints(lists, 2), std::vector<int>{3});
    EXPECT_EQ(MissingJoints(lists, 3), (std::vector<int>{0, 1, 2, 3, 4}));
    // Frames 0 and 5 lack all five joints too, but lie outside the stretch and so report nothing.
    EXPECT_TRUE(MissingJoints(lists, 0).empty());
    EXPECT_TRUE(MissingJoints(lists, 5).empty());
    EXPECT_EQ(MissingJointsText(MissingJoints(lists, 3)), "Missing: hip, knee, ankle, heel, toes");
    EXPECT_EQ(MissingJointsText({}), "");
}

TEST(JointGaps, StatusWithoutGapsAndWithoutLabels)
{
    const std::vector<CMarkerList> one = {Frame({TOE, FOOT, LOWER_LEG, FEMUR, PELVIS})};
    EXPECT_EQ(GapStatusText(1, CountJointGaps(one)), "Stream 1: 1 frame tracked, the leg fully seen in 1 frame, no joint gaps");
    const std::vector<CMarkerList> single = {Frame({TOE, FOOT, LOWER_LEG, FEMUR})};
    EXPECT_EQ(GapStatusText(1, CountJointGaps(single)), "Stream 1: 1 frame tracked, the leg fully seen in 0 frames, 1 joint gap in 1 frame, the first at frame 0");
    // Neither TALUS nor 42 counts as one of the five joints, so no stretch begins and the status
    // text stays empty.
    const std::vector<CMarkerList> unlabelled = {Frame({NOT_ASSIGNED, TALUS, 42})};
    EXPECT_FALSE(CountJointGaps(unlabelled).span);
    EXPECT_EQ(GapStatusText(1, CountJointGaps(unlabelled)), "");
}

// The pair on real AVI files: ten frames each, eleven marker lists.
class StreamJointGaps : public test::PairFixture {
protected:
    StreamJointGaps() : PairFixture(test::Recordings::AviFiles) {}

    std::string Status(int n) const { return GapStatusText(n, CountJointGaps(m_pair.Stream(n).FrameLists())); }
};

TEST_F(StreamJointGaps, CountTheRecordingsFramesAndNameThemAsTheTrackbarDoes)
{
    Open(1, 10);
    Open(2, 10);
    // Every list labelled as Track leaves them, to the one past the last frame, which lacks the heel.
    auto& lists = m_pair.Stream(1).markerLists();
    ASSERT_EQ(lists.size(), 11u);
    for (CMarkerList& list : lists)
        list = Frame({PELVIS, FEMUR, LOWER_LEG, FOOT, TOE});
    // Were this extra list counted, the status below would speak of 11 frames and a gap.
    lists[10] = Frame({PELVIS, FEMUR, LOWER_LEG, TOE});
    EXPECT_EQ(Status(1), "Stream 1: 10 frames tracked, the leg fully seen in 10 frames, no joint gaps");

    // Locked from absolute frame 3 on: a gap before it is outside the range, frame 5 is relative 2.
    lists[1] = lists[10];
    lists[5] = lists[10];
    m_pair.GoTo(1, 3);
    m_pair.GoTo(2, 3);
    // Frames 3 to 9 remain, seven in all. The gap in frame 5 is reported as 5 - 3 = 2, and the one
    // in frame 1 drops out until the streams are unlocked.
    m_pair.Lock();
    ASSERT_EQ(m_pair.Stream(1).length(), 7);
    EXPECT_EQ(Status(1), "Stream 1: 7 frames tracked, the leg fully seen in 6 frames, 1 joint gap in 1 frame, the first at frame 2");
    m_pair.Unlock();
    EXPECT_EQ(Status(1), "Stream 1: 10 frames tracked, the leg fully seen in 8 frames, 2 joint gaps in 2 frames, the first at frame 1");
}

TEST_F(StreamJointGaps, TheFrameDialogNamesMissingJointsOnlyForAStreamTrackLabelled)
{
    // Track keeps to the picture: one that holds the leg.
    const auto video = m_dir / "leg.avi";
    Keep(video, {.width = 160, .height = 120}, 10, [](int) { return test::Picture(160, 120); });
    ASSERT_TRUE(m_pair.OpenStream(1, video));
    CVideoStream& stream = m_pair.Stream(1);
    // A still leg seen from the side, labelled by hand; frame 5 lacks the heel.
    const CMarkerList leg = {{.x = 60, .y = 10, .label = PELVIS}, {.x = 62, .y = 40, .label = FEMUR},
                             {.x = 60, .y = 70, .label = LOWER_LEG}, {.x = 55, .y = 80, .label = FOOT},
                             {.x = 75, .y = 82, .label = TOE}};
    for (CMarkerList& list : stream.markerLists())
        list = leg;
    // Index 3 is the FOOT marker, which the texts call the heel.
    stream.markerLists()[5].erase(3);
    const auto labels = m_dir / "leg.sks";
    // Saved before any tracking, so that the end of the test can load labels that did not come
    // from Track.
    ASSERT_TRUE(m_pair.SaveFile(labels, 2));
    m_pair.GoTo(1, 3);
    const CFramePanel& frame5 = stream.panel(2);
    ASSERT_EQ(frame5.frame, 5);
    // The heel is missing already, but labels set by hand do not make the dialog name it.
    EXPECT_EQ(FrameGapText(frame5), "");

    // Returns to frame 3 afterwards so that panel 2, which frame5 refers to, shows frame 5 again.
    const auto track = [&] {
        m_pair.GoTo(1, 0);
        m_prompt.QueueAnswer(true);
        TrackCommand(m_pair, m_prompt);
        m_pair.GoTo(1, 3);
    };
    track();
    EXPECT_EQ(FrameGapText(frame5), "Missing: heel");
    EXPECT_EQ(FrameGapText(stream.panel(1)), "");
    m_prompt.QueueAnswer(true);
    SortCommand(m_pair, m_prompt);
    EXPECT_EQ(FrameGapText(frame5), "") << "Sort's labels";
    // Sort has just emptied the text. Without tracking again, the check after loading the file
    // would pass whatever the loading did.
    track();
    ASSERT_TRUE(m_pair.LoadSequenceFile(labels));
    EXPECT_EQ(FrameGapText(frame5), "") << "a label file's labels";
}

} // namespace
} // namespace markora
