/*
 * Runs the segment and sort commands on a pair of streams, with yes and no answers queued in the
 * prompt beforehand. Each test then compares the questions asked, the progress steps and the
 * marker lists left behind. Answers are used up in the order queued, so they must be queued before
 * the command that asks for them.
 */
#include "markora/model/joint_commands.h"

#include "pair_fixture.h"

namespace markora {
namespace {

using JointCommandsTest = test::PairFixture;

// What the window's progress bar is told, in order.
class ProgressLog : public ProgressBar {
public:
    void Begin(int last) override { steps.push_back("begin " + std::to_string(last)); }
    void Advance(int position) override { steps.push_back(std::to_string(position)); }
    void End() override { steps.push_back("end"); }
    std::vector<std::string> steps;
};

TEST_F(JointCommandsTest, SegmentationAsksForEachStreamWithVideoAndSegmentsOnYes)
{
    Open(1, 6);
    Open(2, 8);
    const CMarker handMade{.x = 3, .y = 4, .label = PELVIS};
    m_pair.Stream(1).markerLists()[2].push_back(handMade);
    m_pair.Stream(2).markerLists()[2].push_back(handMade);
    m_prompt.QueueAnswer(true);
    m_prompt.QueueAnswer(false);
    ProgressLog progress;
    SegmentCommand(m_pair, m_prompt, &progress);
    // The first answer, yes, goes to stream 1 and the second, no, to stream 2.
    EXPECT_EQ(m_prompt.Questions(), (std::vector<std::string>{"Segment stream no. 1?", "Segment stream no. 2?"}));
    EXPECT_EQ(m_prompt.Log().back().caption, "Markora");
    // Grey pictures hold no markers: segmentation replaced the hand-made one of stream 1 only.
    EXPECT_TRUE(m_pair.Stream(1).markerLists()[2].empty());
    EXPECT_EQ(m_pair.Stream(2).markerLists()[2].size(), 1u);
    // Six frames give seven positions, 0 to 6. The declined stream 2 adds no steps.
    EXPECT_EQ(progress.steps,
              (std::vector<std::string>{"begin 6", "0", "1", "2", "3", "4", "5", "6", "end"}));
}

TEST_F(JointCommandsTest, StreamsWithoutVideoAreNotAskedAbout)
{
    Open(2, 6);
    m_prompt.QueueAnswer(true);
    SegmentCommand(m_pair, m_prompt, nullptr);
    m_prompt.QueueAnswer(false);
    SortCommand(m_pair, m_prompt);
    EXPECT_EQ(m_prompt.Questions(), (std::vector<std::string>{"Segment stream no. 2?", "Sort stream no. 2?"}));

    // The unlabelled marker lies one pixel from the labelled one of the frame before, so a sort
    // can carry FOOT over to it.
    m_pair.Stream(2).markerLists()[0].push_back({.x = 10, .y = 2, .label = FOOT});
    m_pair.Stream(2).markerLists()[1].push_back({.x = 11, .y = 2});
    m_prompt.QueueAnswer(false);
    SortCommand(m_pair, m_prompt);
    EXPECT_EQ(m_pair.Stream(2).markerLists()[1][0].label, NOT_ASSIGNED);
    m_prompt.QueueAnswer(true);
    SortCommand(m_pair, m_prompt);
    EXPECT_EQ(m_pair.Stream(2).markerLists()[1][0].label, FOOT);
}

} // namespace
} // namespace markora
