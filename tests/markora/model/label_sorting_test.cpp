/*
 * Exercises SortLabels, which carries labels forward through a stream's marker lists. Starting
 * from the list at the current position, each marker in the next list takes the label of the
 * nearest marker before it, and the relabelled list then serves as the source for the one after.
 * The tests fill the lists through the fixture, move the stream to the seed frame, sort and
 * compare. The position must be set before sorting, because it decides which lists may change.
 */
#include "markora/model/label_sorting.h"

#include "markora/model/video_stream.h"
#include "memory_frame_source.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace markora {
namespace {

// Without a label the marker counts as not yet assigned, which makes a label gained by sorting
// easy to see.
CMarker At(int x, int y, int label = NOT_ASSIGNED)
{
    return {.x = x, .y = y, .selected = false, .label = label, .peak = 0};
}

// Labels come out in list order, so expectations depend on sorting leaving the markers in their
// places.
std::vector<int> Labels(const CMarkerList& list)
{
    std::vector<int> labels;
    for (const CMarker& m : list)
        labels.push_back(m.label);
    return labels;
}

/// A stream on a 10-frame recording: eleven marker lists, window at position 0.
class Sorting : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_stream.Attach(test::MemorySourceOf(10, [](int f) { return test::NumberedPicture(64, 48, f); }));
        ASSERT_EQ(m_stream.GoTo(0), 0);
    }
    // Returns a reference, so assigning to it edits the stream's own list. A frame outside 0 to 10
    // throws.
    CMarkerList& List(int f) { return m_stream.markerLists().at(static_cast<std::size_t>(f)); }

    CVideoStream m_stream;
};

// In the first case (102, 190) is about 10 pixels from the FOOT marker and 140 from PELVIS. In the
// second, (20, 10) is 10 from both, and the earlier entry wins.
TEST_F(Sorting, EachMarkerTakesTheLabelOfTheNearestBefore)
{
    struct Case {
        std::string name;
        CMarkerList previous;
        CMarkerList next;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"nearest wins", {At(100, 50, PELVIS), At(100, 200, FOOT)}, {At(102, 190)}, {FOOT}},
        {"halfway takes the earlier in the list", {At(10, 10, TOE), At(30, 10, TALUS)}, {At(20, 10)}, {TOE}},
        {"several may take one label", {At(50, 50, FEMUR)}, {At(0, 0), At(90, 90), At(50, 51)}, {FEMUR, FEMUR, FEMUR}},
        {"labels from files carry over too", {At(5, 5, 42), At(60, 5, -3)}, {At(59, 9), At(4, 4)}, {-3, 42}},
        {"nothing before: own labels stay", {}, {At(1, 1, TOE), At(2, 2)}, {TOE, NOT_ASSIGNED}},
        {"farther than a million pixels: own label stays", {At(-1500000, 0, PELVIS)}, {At(1500000, 0, FOOT)}, {FOOT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are replaced in each round, so no case sees markers of the one before.
        List(0) = c.previous;
        List(1) = c.next;
        SortLabels(m_stream);
        EXPECT_EQ(Labels(List(1)), c.expected);
        EXPECT_EQ(List(0), c.previous) << "the seed frame stays";
    }
}

// The markers from frame 3 on stand in the opposite order to the seed's, so copying labels by
// index would fail. Frame 3 holds (44, 15) and (14, 11), nearest to TOE at (40, 10) and PELVIS at
// (10, 10).
TEST_F(Sorting, PropagatesToTheEndPastEmptyFramesAndOnlyLabelsChange)
{
    List(0) = {At(10, 10, FEMUR)};  // before the seed: untouched
    List(2) = {At(10, 10, PELVIS), At(40, 10, TOE)};
    for (int f = 3; f <= 10; ++f)
        List(f) = {At(41 + f, 12 + f), At(11 + f, 11)};
    // An empty list breaks the chain: frame 7 has nothing to take labels from, keeps its own, and
    // becomes the new source for frames 8 to 10.
    List(6) = {};
    List(7) = {At(30, 30, FOOT), At(60, 30)};
    ASSERT_EQ(m_stream.GoTo(2), 0);
    const std::vector<CMarkerList> before = m_stream.markerLists();

    SortLabels(m_stream);
    EXPECT_EQ(Labels(List(0)), std::vector<int>{FEMUR});
    EXPECT_EQ(Labels(List(2)), (std::vector<int>{PELVIS, TOE}));
    for (int f : {3, 4, 5})
        EXPECT_EQ(Labels(List(f)), (std::vector<int>{TOE, PELVIS})) << f;
    EXPECT_TRUE(List(6).empty());
    EXPECT_EQ(Labels(List(7)), (std::vector<int>{FOOT, NOT_ASSIGNED})) << "after an empty frame, own labels";
    // Frame 8's markers (49, 20) and (19, 11): nearest are (60, 30) and (30, 30).
    for (int f : {8, 9, 10})
        EXPECT_EQ(Labels(List(f)), (std::vector<int>{NOT_ASSIGNED, FOOT})) << f;
    for (int f = 0; f <= 10; ++f) {
        // Putting the new labels into the old markers leaves only the other members to differ in
        // the comparison.
        CMarkerList relabelled = before[static_cast<std::size_t>(f)];
        ASSERT_EQ(relabelled.size(), List(f).size());
        for (std::size_t i = 0; i < relabelled.size(); ++i)
            relabelled[i].label = List(f)[i].label;
        EXPECT_EQ(List(f), relabelled) << "only labels change, frame " << f;
    }

    const std::vector<CMarkerList> once = m_stream.markerLists();
    SortLabels(m_stream);
    EXPECT_EQ(m_stream.markerLists(), once) << "sorting twice is sorting once";
}

// On ten frames the window stops at position 7, but there are eleven lists, so 8, 9 and 10 still
// have to be relabelled.
TEST_F(Sorting, FromTheLastWindowPositionOnlyTheLastThreeListsChange)
{
    for (int f = 0; f <= 10; ++f)
        List(f) = {At(5, 5, f == 7 ? TALUS : NOT_ASSIGNED)};
    // Next returns 0 as long as it moves, so the empty loop runs to the last position.
    while (m_stream.Next() == 0) {
    }
    ASSERT_EQ(m_stream.current(), 7);
    SortLabels(m_stream);
    for (int f = 0; f <= 10; ++f)
        EXPECT_EQ(List(f)[0].label, f >= 7 ? TALUS : NOT_ASSIGNED) << f;
}

TEST_F(Sorting, ALockedStreamSortsToTheLastListOfTheFile)
{
    for (int f = 0; f <= 10; ++f)
        List(f) = {At(5, 5, f == 2 ? TOE : NOT_ASSIGNED)};
    ASSERT_EQ(m_stream.GoTo(2), 0);
    // The lock at 4 must not limit sorting: lists 5 to 10 take the label too.
    m_stream.LockTo(4);
    SortLabels(m_stream);
    for (int f = 0; f <= 10; ++f)
        EXPECT_EQ(List(f)[0].label, f >= 2 ? TOE : NOT_ASSIGNED) << f;
}

TEST(SortingWithoutFile, OnlyAStreamWithVideoSorts)
{
    CVideoStream stream;
    EXPECT_NO_THROW(SortLabels(stream));
}

} // namespace
} // namespace markora
