/*
 * Checks how a gait record derives its axis ranges from its samples and how several records are
 * brought to one common range. A record refers to a panel whose visibility flags choose the curves
 * that count, so a flag changed after the record was built alters its next automatic range. The
 * six numbers of a range stand in the order value min, value max, time min, time max, velocity
 * min, velocity max.
 */
#include "analyser/model/range_union.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using analyser::GaitRecord;
using analyser::GraphPanel;
using analyser::Ranges;

// The position in the outer list is the slot or curve number, so {} holds a place without adding
// samples. The panel must outlive the returned record.
GaitRecord WithSamples(const GraphPanel& panel, int fps, const std::vector<std::vector<double>>& slots,
                       const std::vector<std::vector<double>>& curves = {})
{
    GaitRecord record(&panel, "g", fps);
    for (std::size_t s = 0; s < slots.size(); ++s)
        for (double v : slots[s])
            record.AddJointSample(static_cast<int>(s), v);
    for (std::size_t k = 0; k < curves.size(); ++k)
        for (double v : curves[k])
            record.AddUrSample(static_cast<int>(k), v);
    return record;
}

TEST(Extremes, ScanTheSamplesAndGiveMinusOneForNone)
{
    const GraphPanel panel = GraphPanel::Upper();
    const GaitRecord r = WithSamples(panel, 25, {{3, -7, 12, 12, 0}, {}}, {{}, {}, {}, {0.5, -0.25}});
    EXPECT_EQ(r.JointMax(0), 12);
    EXPECT_EQ(r.JointMin(0), -7);
    EXPECT_EQ(r.JointMax(1), -1);
    // Slot 10 and, below, curve 4 lie one past the last; they must give -1 just like an empty
    // list.
    EXPECT_EQ(r.JointMin(10), -1);
    EXPECT_EQ(r.UrMax(3), 0.5);
    EXPECT_EQ(r.UrMin(3), -0.25);
    EXPECT_EQ(r.UrMin(0), -1);
    EXPECT_EQ(r.UrMax(4), -1);
}

TEST(AutoRanges, SpanTheVisibleCurvesOrFallBackToTheFirst)
{
    GraphPanel panel = GraphPanel::Upper();
    GaitRecord r = WithSamples(panel, 25, {{100, 110}, {50, 60}, {0, 0}, {}, {}, {}, {}, {}, {200, 300}, {7, 7}},
                               {{-5, 5}, {-50, 1}, {2, 80}});
    r.AutoRangeJoints();
    r.AutoRangeUr();
    EXPECT_EQ(r.GetRange(analyser::kValueMin), 100) << "nothing visible: slot 0";
    EXPECT_EQ(r.GetRange(analyser::kValueMax), 110);
    EXPECT_EQ(r.GetRange(analyser::kUrMin), -5) << "nothing visible: curve 0";
    EXPECT_EQ(r.GetRange(analyser::kUrMax), 5);

    panel.SetJointVisible(1, true);
    panel.SetJointVisible(8, true);
    panel.SetUrVisible(1, true);
    panel.SetUrVisible(2, true);
    r.ResetRanges();
    // Slots 1 and 8 together span 50 to 300, curves 1 and 2 span -50 to 80, and two frames at 25 a
    // second end at (2 - 1) / 25.
    EXPECT_EQ(r.GetRanges(), (Ranges{50, 300, 0, 1.0 / 25, -50, 80}));

    panel.SetJointVisible(1, false);
    panel.SetJointVisible(8, false);
    panel.SetJointVisible(2, true);
    r.AutoRangeJoints();
    EXPECT_EQ(r.GetRange(analyser::kValueMin), 0) << "equal samples give an empty range";
    EXPECT_EQ(r.GetRange(analyser::kValueMax), 0);
}

TEST(ResetRanges, HandlesOneFrameAndNone)
{
    GraphPanel panel = GraphPanel::Upper();
    panel.SetJointVisible(9, true);
    panel.SetUrVisible(0, true);
    GaitRecord one = WithSamples(panel, 25, {{}, {}, {}, {}, {}, {}, {}, {}, {}, {42}});
    one.ResetRanges();
    // One frame ends at (1 - 1) / 25 = 0. Curve 0 is visible but has no samples, so both its ends
    // are -1.
    EXPECT_EQ(one.GetRanges(), (Ranges{42, 42, 0, 0, -1, -1}));

    GaitRecord none(&panel, "g", 25);
    none.ResetRanges();
    // Without frames the same formula gives (0 - 1) / 25, an end before the start.
    EXPECT_EQ(none.GetRanges(), (Ranges{-1, -1, 0, -1.0 / 25, -1, -1}));
}

// Samples in the right toes slot only, which also gives the frame count.
std::vector<std::vector<double>> Toes(std::vector<double> samples)
{
    std::vector<std::vector<double>> slots(10);
    slots[9] = std::move(samples);
    return slots;
}

TEST(UnifyRanges, GivesEveryRecordTheUnionOfTheAutomaticRanges)
{
    GraphPanel panel = GraphPanel::Upper();
    panel.SetJointVisible(9, true);
    panel.SetUrVisible(0, true);
    std::vector<GaitRecord> records = {
        WithSamples(panel, 25, Toes({10, 20, 30}), {{-1, 1}}),
        WithSamples(panel, 50, Toes({5, 15, 15, 15, 15, 15}), {{-3, 0.5}}),
        WithSamples(panel, 10, Toes({12, 40}), {{0, 2}}),
    };
    records[0].SetRange(analyser::kTimeMin, -99);  // an earlier zoom is lost
    analyser::UnifyRanges(records);
    // The last frames lie at 2 / 25 = 0.08, 5 / 50 = 0.1 and 1 / 10 = 0.1, so the common time ends
    // at 0.1.
    const Ranges expected{5, 40, 0, 0.1, -3, 2};
    for (const GaitRecord& r : records)
        EXPECT_EQ(r.GetRanges(), expected);

    std::vector<GaitRecord> single = {WithSamples(panel, 25, Toes({10, 20, 30}), {{-1, 1}})};
    single[0].SetRange(analyser::kTimeMin, -99);
    analyser::UnifyRanges(single);
    // A single record has nothing to be joined with but is still reset, so its zoom goes too.
    EXPECT_EQ(single[0].GetRanges(), (Ranges{10, 30, 0, 2.0 / 25, -1, 1}));
}

TEST(UnionRanges, WidensOnlyByTheRecordsAfterTheFirst)
{
    const GraphPanel panel = GraphPanel::Upper();
    std::vector<GaitRecord> records(3, GaitRecord(&panel, "g", 25));
    records[0].SetRanges({-100, 100, -100, 100, -100, 100});
    records[1].SetRanges({1, 2, 3, 4, 5, 6});
    records[2].SetRanges({0, 3, 3, 3.5, 6, 7});
    // Record 0 is far wider yet leaves no trace. Record 2 moves the value range to 0 and 3 and the
    // last maximum to 7; its 3.5 and 6 lie inside the start range and change nothing.
    EXPECT_EQ(analyser::UnionRanges({1, 2, 3, 4, 5, 6}, records), (Ranges{0, 3, 3, 4, 5, 7}));
    EXPECT_EQ(analyser::UnionRanges({9, -9, 9, -9, 9, -9}, {records[0]}), (Ranges{9, -9, 9, -9, 9, -9}));
}

} // namespace
