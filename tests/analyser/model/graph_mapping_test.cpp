/*
 * Checks the two graph panels and the arithmetic by which a GaitRecord maps onto the panel it
 * points to. The panel supplies the plot's edges and the record its ranges; together they turn
 * times, values and angular velocities into pixels, and pixels back into a readout. Spans of zero,
 * spans that overflow and a record without a panel are covered too.
 */
#include "analyser/model/gait_record.h"
#include "analyser/model/graph_panel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using analyser::GaitRecord;
using analyser::GraphPanel;

TEST(GraphPanel, HasBothGraphsGeometryTextsColoursAndLegend)
{
    const GraphPanel upper = GraphPanel::Upper(), lower = GraphPanel::Lower();
    for (int i = 0; i < 5; ++i) {
        // In order: top, bottom, left, right and the row of the time axis. In the lower graph the
        // axis lies inside the plot, at row 390.
        EXPECT_EQ(upper.Geometry(i), (std::array{35, 265, 70, 735, 265})[i]);
        EXPECT_EQ(lower.Geometry(i), (std::array{305, 475, 70, 735, 390})[i]);
    }
    EXPECT_THROW(upper.Geometry(5), std::out_of_range);
    EXPECT_EQ(upper.ValueAxisLabel(), "x axis [px]");
    EXPECT_EQ(upper.Title(), "profile view");
    EXPECT_EQ(lower.ValueAxisLabel(), "z axis [px]");
    EXPECT_EQ(lower.Title(), "top view");
    EXPECT_EQ(lower.TimeAxisLabel(), "t [s]");
    EXPECT_EQ(upper.GetColour(9), (analyser::Rgb{255, 128, 0}));
    EXPECT_EQ(upper.GetColour(13), (analyser::Rgb{128, 128, 128}));
    EXPECT_EQ(upper.GetColour(15), (analyser::Rgb{255, 255, 255}));
    EXPECT_EQ(upper.LegendText(0), "L pelvis");
    EXPECT_EQ(upper.LegendText(13), "RAV k-a-heel");
    EXPECT_THROW(upper.LegendText(14), std::out_of_range);
}

TEST(GraphPanel, HitsThePlotGrownByTenPixelsAndKeepsItsFlags)
{
    GraphPanel upper = GraphPanel::Upper();
    // The corners are 70 - 10 = 60 and 35 - 10 = 25, then 735 + 10 and 265 + 10; these edges count
    // as hits. The lower plot starts at 305, so row 294 just misses.
    EXPECT_TRUE(upper.HitTest(60, 25));
    EXPECT_TRUE(upper.HitTest(745, 275));
    EXPECT_FALSE(upper.HitTest(59, 100));
    EXPECT_FALSE(upper.HitTest(100, 276));
    EXPECT_FALSE(GraphPanel::Lower().HitTest(100, 294));

    upper.SetJointVisible(3, true);
    upper.ToggleUrVisible(2);
    upper.ToggleJointVisible(3);
    EXPECT_FALSE(upper.JointVisible(3));
    EXPECT_TRUE(upper.UrVisible(2));
    EXPECT_THROW(upper.SetJointVisible(10, true), std::out_of_range);
    EXPECT_THROW(upper.ToggleUrVisible(4), std::out_of_range);
}

TEST(GaitRecordMapping, MapsBetweenValuesAndPixelsBothWays)
{
    const GraphPanel upper = GraphPanel::Upper();
    GaitRecord r(&upper, "g", 25);
    // Chosen for round scales: 665 pixels for 6.65 s is 100 pixels a second, and 230 pixels for
    // 230 units is one each. Time 1.0 lands at 70 + 100 = 170, and value 215.9 at 35 + 115 = 150.
    r.SetRanges({100, 330, 0, 6.65, -50, 180});
    EXPECT_EQ(r.XOfTime(0), 70);
    EXPECT_EQ(r.XOfTime(6.65), 735);
    EXPECT_EQ(r.XOfTime(1.0), 170);
    // The offset is truncated before the left edge is added: -0.99 becomes 0 and gives 70, whereas
    // truncating the sum 69.01 would give 69.
    EXPECT_EQ(r.XOfTime(-0.0099), 70) << "truncated toward zero";
    EXPECT_EQ(r.XOfTime(-0.0101), 69);
    EXPECT_EQ(r.YOfValue(100), 35);
    EXPECT_EQ(r.YOfValue(330), 265);
    EXPECT_EQ(r.YOfValue(215.9), 150);
    EXPECT_EQ(r.YOfUr(0), 85);
    EXPECT_DOUBLE_EQ(r.TimeAtX(70), 0);
    EXPECT_DOUBLE_EQ(r.TimeAtX(735), 6.65);
    EXPECT_DOUBLE_EQ(r.ValueAtY(35), 100);
    EXPECT_DOUBLE_EQ(r.ValueAtY(265), 330);
    EXPECT_DOUBLE_EQ(r.UrAtY(85), 0);

    r.SetRanges({330, 100, 6.65, 0, 180, -50});  // min above max flips the curve
    EXPECT_EQ(r.YOfValue(330), 35);
    EXPECT_EQ(r.XOfTime(0), 735);
}

TEST(GaitRecordMapping, FallsBackWhenARangeHasNoSpan)
{
    const GraphPanel lower = GraphPanel::Lower();
    GaitRecord r(&lower, "g", 25);
    // All three spans are zero, which would otherwise mean dividing by zero.
    r.SetRanges({0, 0, 2, 2, 5, 5});
    EXPECT_EQ(r.YOfValue(0), 390) << "the axis row";
    EXPECT_EQ(r.YOfUr(7), 390);
    EXPECT_EQ(r.XOfTime(2), 70) << "the left edge";
    EXPECT_EQ(r.XOfTime(3), 70);

    const double huge = std::numeric_limits<double>::max();
    r.SetRanges({-huge, huge, 0, 1e-300, 0, 1});
    EXPECT_EQ(r.YOfValue(huge), 390) << "a span that overflows cannot be mapped";
    // The offset here is near 1e302 pixels, and converting such a double to int is undefined
    // unless it is limited first.
    EXPECT_GT(r.XOfTime(1), 1000000) << "far off the plot, but defined";
    EXPECT_LT(r.XOfTime(-1), -1000000);

    GaitRecord noGraph(nullptr, "g", 25);
    EXPECT_THROW(noGraph.XOfTime(0), std::logic_error);
}

TEST(GaitRecordMapping, FormatsTheReadout)
{
    const GraphPanel upper = GraphPanel::Upper();
    GaitRecord r(&upper, "g", 25);
    r.SetRanges({100, 330, 0, 6.65, -50, 180});
    // Row 150 is 115 pixels below the top, so the value is 100 + 115 = 215 and the velocity -50 +
    // 115 = 65.
    EXPECT_EQ(r.FormatReadout(170, 150, "x"), "t: 1.000s\nx: 215.0px\nur: 65\u00b0/s");
    EXPECT_EQ(r.FormatReadout(70, 35, "z"), "t: 0.000s\nz: 100.0px\nur: -50\u00b0/s");
}

} // namespace
