#include "markora/model/joint_gaps.h"

#include "markora/model/joint_labels.h"

#include <gtest/gtest.h>

namespace markora {
namespace {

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
    const JointGapCount count = CountJointGaps(lists);
    ASSERT_TRUE(count.span);
    EXPECT_EQ(count.span->first, 1u);
    EXPECT_EQ(count.span->last, 4u);
    EXPECT_EQ(count.gaps, 6);
    EXPECT_EQ(count.framesWithGaps, 2);
    EXPECT_EQ(count.firstGapFrame, 2u);
    EXPECT_EQ(GapStatusText(1, count, 0), "Stream 1: 4 frames tracked, the leg fully seen in 2 frames, 6 joint gaps in 2 frames, the first at frame 2");
    EXPECT_EQ(GapStatusText(2, count, 2), "Stream 2: 4 frames tracked, the leg fully seen in 2 frames, 6 joint gaps in 2 frames, the first at frame 0");

    EXPECT_EQ(MissingJoints(lists, 2), std::vector<int>{3});
    EXPECT_EQ(MissingJoints(lists, 3), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(MissingJoints(lists, 0).empty());
    EXPECT_TRUE(MissingJoints(lists, 5).empty());
    EXPECT_EQ(MissingJointsText(MissingJoints(lists, 3)), "Missing: hip, knee, ankle, heel, toes");
    EXPECT_EQ(MissingJointsText({}), "");
}

TEST(JointGaps, StatusWithoutGapsAndWithoutLabels)
{
    const std::vector<CMarkerList> one = {Frame({TOE, FOOT, LOWER_LEG, FEMUR, PELVIS})};
    EXPECT_EQ(GapStatusText(1, CountJointGaps(one), 0), "Stream 1: 1 frame tracked, the leg fully seen in 1 frame, no joint gaps");
    const std::vector<CMarkerList> single = {Frame({TOE, FOOT, LOWER_LEG, FEMUR})};
    EXPECT_EQ(GapStatusText(1, CountJointGaps(single), 0), "Stream 1: 1 frame tracked, the leg fully seen in 0 frames, 1 joint gap in 1 frame, the first at frame 0");
    const std::vector<CMarkerList> unlabelled = {Frame({NOT_ASSIGNED, TALUS, 42})};
    EXPECT_FALSE(CountJointGaps(unlabelled).span);
    EXPECT_EQ(GapStatusText(1, CountJointGaps(unlabelled), 0), "");
}

} // namespace
} // namespace markora
