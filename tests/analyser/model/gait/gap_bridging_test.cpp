/*
 * Checks how short runs of unseen joint positions are filled in and what a longer run costs the
 * analysis. The first test works on a hand-made track, where positions equal to the frame number
 * make each filled value predictable. The second sends a generated walk through analysis, session
 * summary, cycle list and report notes, once whole and once with gaps, and compares the two
 * results.
 */
#include "analyser/model/gait/gap_bridging.h"
#include "analyser/model/gait/gait_report_table.h"
#include "analyser/model/gait/gait_session.h"
#include "tools/walkgen/walk_legs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace analyser::cycles {
namespace {

TEST(GapBridging, GapsUpToATenthOfASecondBetweenSeenFramesAreBridged)
{
    // The limit is a whole number of frames, rounded down: a tenth of a second at 25 fps is 2.5
    // frames, so 2.
    EXPECT_EQ(LongestBridgedGap(25), 2);
    EXPECT_EQ(LongestBridgedGap(30), 3);
    EXPECT_EQ(LongestBridgedGap(50), 5);
    EXPECT_EQ(LongestBridgedGap(60), 6);
    const PlanePoint gap;
    LegTrack track;
    // x is the frame: a gap at the start, gaps of 1, 2 and 3 frames, and one at the end
    const double xs[] = {NAN, 1, 2, NAN, 4, NAN, NAN, 7, NAN, NAN, NAN, 11, NAN};
    for (auto& joint : track.joints)
        for (const double x : xs)
            joint.push_back(std::isnan(x) ? gap : PlanePoint{x, 2 * x});
    const LegTrack bridged = BridgeShortGaps(track, 2);
    for (const auto& joint : bridged.joints) {
        // Frames 0 and 12 are gaps of one frame, yet stay empty because no seen frame lies on
        // their outer side; 8 to 10 is one frame over the limit of 2.
        for (const int f : {0, 8, 9, 10, 12})
            EXPECT_FALSE(joint[f].Present()) << f;
        // The fill is linear between the seen neighbours: frames 4 and 7 hold (4, 8) and (7, 14),
        // so frame 5 becomes (5, 10) and frame 6 (6, 12).
        for (const int f : {3, 5, 6}) {
            ASSERT_TRUE(joint[f].Present()) << f;
            EXPECT_DOUBLE_EQ(joint[f].x, f);
            EXPECT_DOUBLE_EQ(joint[f].y, 2.0 * f);
        }
    }
    // The last frame of the range counts: 7 is seen, so the result comes from frame 8.
    EXPECT_TRUE(JointMissing(bridged, 7, 8));
    EXPECT_FALSE(JointMissing(bridged, 1, 7));
}

// The sample walk's left leg with the knee missing for two frames (bridged) in one cycle and
// the ankle for five (0.2 s) in another: that cycle is left out of the curves and the
// parameters, the list says why, and the report's notes say how many.
TEST(GapBridging, ACycleWithAJointMissingForOverATenthOfASecondIsLeftOutAndTold)
{
    walkgen::WalkSettings settings;
    const int frames = 200;
    auto pass = [&](bool gaps) {
        LegTrack left = walkgen::TrueLegTrack(walkgen::WalkScene(settings, 1), settings.offsetFrames, frames);
        if (gaps) {
            std::fill_n(left.joints[kKnee].begin() + 40, 2, PlanePoint{});
            std::fill_n(left.joints[kAnkle].begin() + 120, 5, PlanePoint{});
        }
        const GaitInput input{static_cast<double>(settings.fps),
                              {{Side::Left, "a_1.skd", left},
                               {Side::Right, "a_2.skd", walkgen::TrueLegTrack(walkgen::WalkScene(settings, 2), 0, frames)}},
                              true,
                              std::nullopt};
        return *Analyse(input, {}).value;
    };
    const GaitSession whole{{pass(false)}, {}}, gapped{{pass(true)}, {}};
    const std::vector<SessionCycle> cycles = SessionCycles(gapped);
    int missing = 0;
    for (const SessionCycle& c : cycles) {
        // The ankle gap covers frames 120 to 124; a cycle that touches it with its first or last
        // frame counts as holding it.
        const bool holdsTheLongGap = c.side == Side::Left && c.stride.start <= 124 && c.stride.end >= 120;
        EXPECT_EQ(c.jointMissing, holdsTheLongGap) << c.file << " " << c.number;
        missing += c.jointMissing;
    }
    // The counts below that differ by one rely on the gap falling within a single cycle.
    ASSERT_EQ(missing, 1);
    const auto all = SummariseSession(whole), left = SummariseSession(gapped);
    ASSERT_TRUE(all.value && left.value);
    EXPECT_EQ(*ParameterValue(left.value->parameters, "L", "cycles"), *ParameterValue(all.value->parameters, "L", "cycles") - 1);
    EXPECT_EQ(*ParameterValue(left.value->parameters, "R", "cycles"), *ParameterValue(all.value->parameters, "R", "cycles"));
    // The long gap is in the ankle, but the knee curves lose that cycle too, while the bridged
    // knee gap costs none.
    EXPECT_EQ(left.value->cycles[0].cycles[kKneeAngle], all.value->cycles[0].cycles[kKneeAngle] - 1);
    EXPECT_EQ(left.value->gapNote, "L: 1 cycle left out, a joint missing in it for over 0.1 s");
    EXPECT_EQ(all.value->gapNote, "");
    const TextTable list = CycleListTable(cycles);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& row) { return row.back() == "left out: a joint missing"; }), 1);
    const std::vector<std::string> notes = ReportNotes(*left.value, nullptr, nullptr, {});
    EXPECT_NE(std::find(notes.begin(), notes.end(), "L: 1 cycle left out, a joint missing in it for over 0.1 s."), notes.end());
}

} // namespace
} // namespace analyser::cycles
