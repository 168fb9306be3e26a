/*
 * Builds marker lists from an ideal walking leg, disturbs them, and checks that alignment puts the
 * markers back into five joint slots per frame. Without labels in charge, a frame of exactly five
 * markers is taken in list order, and other frames are matched by label or by nearness to a
 * neighbouring frame; by label, only labels count. Slots without a marker stay empty, and frames
 * needing attention are listed as repaired. Filling those gaps over time is a separate step,
 * tested last.
 */
#include "markora/model/joint_alignment.h"
#include "markora/model/joint_gap_filling.h"

#include <gtest/gtest.h>

#include <vector>

namespace markora {
namespace {

// A side view of one leg walking right by 4 px a frame: hip, knee, ankle, heel, toes.
constexpr JointPoint kLeg[kJointCount] = {{100, 100}, {105, 200}, {110, 300}, {90, 320}, {140, 325}};

// Only x moves: the ankle, joint 2, is at 110 + 4 * 3 = 122 in frame 3.
JointPoint At(int joint, int frame) { return {kLeg[joint].x + 4 * frame, kLeg[joint].y}; }

CMarker MarkerAt(JointPoint p, std::int32_t label = NOT_ASSIGNED) { return {.x = p.x, .y = p.y, .label = label}; }

/// Frame f's markers of the given joints in this order, unlabelled or labelled as their joint.
CMarkerList Markers(int frame, std::vector<int> joints, bool labelled = false)
{
    CMarkerList list;
    for (int j : joints)
        list.push_back(MarkerAt(At(j, frame), labelled ? LabelOfJoint(j) : NOT_ASSIGNED));
    return list;
}

CMarkerList Whole(int frame) { return Markers(frame, {0, 1, 2, 3, 4}); }

JointFrame Truth(int frame)
{
    JointFrame joints;
    for (int j = 0; j < kJointCount; ++j)
        joints[j] = At(j, frame);
    return joints;
}

// Works on its own copy, so the result of Truth can be passed straight in.
JointFrame Without(JointFrame joints, std::vector<int> gaps)
{
    for (int j : gaps)
        joints[j].reset();
    return joints;
}

CMarkerList With(CMarkerList list, CMarker extra, std::size_t at)
{
    CMarkerList out;
    // Runs one step past the end so that at == list.size() appends the marker.
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == at)
            out.push_back(extra);
        if (i < list.size())
            out.push_back(list[i]);
    }
    return out;
}

TEST(JointLabelsTest, EveryJointHasOneLabelAndTalusNone)
{
    // The way there and back only works for all joints if no two share a label.
    for (int j = 0; j < kJointCount; ++j)
        EXPECT_EQ(JointOfLabel(LabelOfJoint(j)), j);
    EXPECT_EQ(LabelOfJoint(0), PELVIS);
    EXPECT_EQ(LabelOfJoint(4), TOE);
    for (std::int32_t other : {std::int32_t{NOT_ASSIGNED}, std::int32_t{TALUS}, 0, 8, -3})
        EXPECT_EQ(JointOfLabel(other), -1) << other;
}

TEST(JointAlignmentTest, FramesAreAlignedToFiveJoints)
{
    // A blob of the wall between knee and ankle, a stray blob near the toes.
    const CMarker wall = MarkerAt({300, 250});
    // Lies at (153, 319), some 14 pixels from the toes of frame 0, while the true toes of frame 1
    // are 4 away. Nearness has to prefer the true one.
    const CMarker nearToes = MarkerAt({At(4, 1).x + 9, At(4, 1).y - 6});
    struct Case {
        const char* name;
        std::vector<CMarkerList> lists;
        std::vector<JointFrame> joints;
        std::vector<int> repaired;
    };
    // Five markers are never reordered or reported, even when two of them are swapped or their
    // labels disagree with the order. Any other count is reported, also when all joints were
    // found. Repair starts from a whole frame and goes on from each repaired frame to the next,
    // forwards or backwards; if there is none, the first five markers of frame 1 serve as the
    // start.
    const Case cases[] = {
        {"FiveMarkersInListOrder", {Whole(0), Markers(1, {0, 1, 2, 4, 3})},
         {Truth(0), {At(0, 1), At(1, 1), At(2, 1), At(4, 1), At(3, 1)}}, {}},
        {"FiveLabelledMarkersStillInListOrder", {Markers(0, {1, 0, 2, 3, 4}, true)},
         {{At(1, 0), At(0, 0), At(2, 0), At(3, 0), At(4, 0)}}, {}},
        {"ExtraBlobLeftOut", {Whole(0), With(Whole(1), wall, 2), Whole(2)}, {Truth(0), Truth(1), Truth(2)}, {1}},
        {"StrayBlobBesideAJoint", {Whole(0), With(Whole(1), nearToes, 5), Whole(2)}, {Truth(0), Truth(1), Truth(2)}, {1}},
        {"MissingMarkerIsAGap", {Whole(0), Markers(1, {0, 2, 3, 4}), Whole(2)},
         {Truth(0), Without(Truth(1), {1}), Truth(2)}, {1}},
        {"EmptyFrameIsAllGaps", {Whole(0), {}, Whole(2)}, {Truth(0), Without(Truth(1), {0, 1, 2, 3, 4}), Truth(2)}, {1}},
        {"ContinuesAcrossSeveralRepairedFrames", {Whole(0), Markers(1, {0, 1, 2, 3}), With(Markers(2, {0, 1, 2, 3, 4}), wall, 0), Markers(3, {4, 3, 2})},
         {Truth(0), Without(Truth(1), {4}), Truth(2), Without(Truth(3), {0, 1})}, {1, 2, 3}},
        {"FramesBeforeTheFirstWholeOneContinueItBackwards", {Markers(0, {0, 1, 3, 4}), With(Whole(1), wall, 1), Whole(2)},
         {Without(Truth(0), {2}), Truth(1), Truth(2)}, {0, 1}},
        {"WithoutAnyWholeFrameTheFirstIsInListOrder", {{}, Markers(1, {0, 1, 2, 3, 4, 4}), Markers(2, {0, 1, 2, 3})},
         {Without(Truth(0), {0, 1, 2, 3, 4}), Truth(1), Without(Truth(2), {4})}, {0, 1, 2}},
        {"NoMarkersAtAll", {{}, {}}, {JointFrame{}, JointFrame{}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JointAlignment aligned = AlignJoints(c.lists, false);
        EXPECT_EQ(aligned.frames, c.joints);
        EXPECT_EQ(aligned.repairedFrames, c.repaired);
    }
}

TEST(JointAlignmentTest, LabelsDecideFramesThatAreNotFiveMarkers)
{
    // Heel and toes swapped places against the frame before: nearness alone would mix them up.
    CMarkerList swapped = {MarkerAt(At(0, 1), PELVIS), MarkerAt(At(1, 1), FEMUR), MarkerAt(At(2, 1), LOWER_LEG),
                           MarkerAt(At(3, 0), TOE), MarkerAt(At(4, 0), FOOT), MarkerAt({300, 250})};
    const std::vector<CMarkerList> lists = {Whole(0), swapped};
    const JointAlignment aligned = AlignJoints(lists, false);
    EXPECT_EQ(aligned.frames[1], (JointFrame{At(0, 1), At(1, 1), At(2, 1), At(4, 0), At(3, 0)}));
    EXPECT_EQ(aligned.repairedFrames, std::vector<int>{1});
}

TEST(JointAlignmentTest, OfTwoMarkersWithOneLabelTheNearerIsTaken)
{
    // The heel was at (90, 320) in frame 0, so the second FOOT marker at (94, 320) is 4 pixels
    // away and the first, listed earlier, 310. The three joints without a marker stay gaps in both
    // modes.
    const std::vector<CMarkerList> lists = {
        Markers(0, {0, 1, 2, 3, 4}, true),
        {MarkerAt({400, 320}, FOOT), MarkerAt(At(3, 1), FOOT), MarkerAt(At(4, 1), TOE)},
    };
    for (bool byLabel : {false, true}) {
        SCOPED_TRACE(byLabel);
        EXPECT_EQ(AlignJoints(lists, byLabel).frames[1], Without(Truth(1), {0, 1, 2}));
    }
}

TEST(JointAlignmentTest, ByLabelPutsEveryLabelInItsSlot)
{
    // Frame 1 is complete by label, so its odd order is no repair. TALUS belongs to no joint and
    // leaves slot 2 empty. Frame 3 has five markers but no labels, which gives five gaps here,
    // where list order would have filled it. Frame 4 finds all its joints but is still reported
    // for the extra unlabelled marker.
    CMarkerList reordered = Markers(1, {4, 0, 3, 1, 2}, true);
    CMarkerList talus = Markers(2, {0, 1, 2, 3, 4}, true);
    talus[2].label = TALUS;
    const std::vector<CMarkerList> lists = {Markers(0, {0, 1, 2, 3, 4}, true), reordered, talus, Whole(3),
                                            With(Markers(4, {0, 1, 2, 3, 4}, true), MarkerAt({300, 250}), 0)};
    const JointAlignment aligned = AlignJoints(lists, true);
    EXPECT_EQ(aligned.frames,
              (std::vector<JointFrame>{Truth(0), Truth(1), Without(Truth(2), {2}), JointFrame{}, Truth(4)}));
    EXPECT_EQ(aligned.repairedFrames, (std::vector<int>{2, 3, 4}));
}

TEST(JointGapFillingTest, GapsAreInterpolatedAndHeldAtTheEnds)
{
    // Point c is the origin on purpose: a joint at (0, 0) is a real position and must not be taken
    // for a gap.
    const JointPoint a{10, 20}, b{13, 40}, c{0, 0};
    std::vector<JointFrame> frames(7);
    frames[2][0] = a;
    frames[5][0] = b;
    frames[6][0] = c;
    frames[3][4] = c;
    FillJointGaps(frames);
    // Between frames 2 and 5 each step is a third of the way, rounded to the nearest pixel: y is
    // 20 + 20 / 3 = 26.7, so 27, then 33.3, so 33. Before frame 2 the first known point is held.
    const std::vector<JointPoint> hips = {a, a, a, {11, 27}, {12, 33}, b, c};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(frames[f][0], hips[f]);
        EXPECT_EQ(frames[f][4], c) << "one frame holds for the whole stream";
        EXPECT_FALSE(frames[f][1]) << "a joint no frame has stays a gap";
    }
}

} // namespace
} // namespace markora
