/*
 * Checks the text table built from a pair of records, one for the upper graph and one for the
 * lower. Columns alternate between the two: slot s fills columns 2s and 2s + 1, and velocity curve
 * k fills 20 + 2k and 21 + 2k. A velocity belongs to a pair of frames, so row f shows velocity f -
 * 1 and row 0 shows dashes.
 */
#include "analyser/model/value_table.h"

#include <gtest/gtest.h>

namespace {

using analyser::GaitRecord;

// Two frames: upper joint slot s holds s + 0.4 then 100 + s; lower holds 0; the velocities
// go to two decimals.
struct SmallGait {
    // The table needs no panel, hence the null pointers. The frame rates differ so that the text
    // taken from the lower record can be told apart.
    GaitRecord upper{nullptr, "g.skd", 25}, lower{nullptr, "g.skd", 30};
    SmallGait()
    {
        for (int s = 0; s < 10; ++s) {
            upper.AddJointSample(s, s + 0.4);
            upper.AddJointSample(s, 100 + s);
            lower.AddJointSample(s, 0);
            // A negative fraction in the second frame shows the rounding: -2.6 becomes "-3" in row
            // 1.
            lower.AddJointSample(s, -2.6);
        }
        // Two frames have one velocity between them, so each curve gets a single sample.
        for (int k = 0; k < 4; ++k) {
            upper.AddUrSample(k, 12.345 + k);
            lower.AddUrSample(k, 0);
        }
    }
};

TEST(ValueTable, HasTheTwentyEightColumnsWithTheirHeadersAndWidths)
{
    const auto& headers = analyser::ValueTableHeaders();
    EXPECT_EQ(headers[0], "ľ.bedrový.y");
    EXPECT_EQ(headers[5], "ľ.členok.z");
    EXPECT_EQ(headers[19], "p.prsty.z");
    EXPECT_EQ(headers[20], "ľUR-k-c-pr.y");
    EXPECT_EQ(headers[27], "pUR-k-c-pa.z");
    for (int c = 0; c < 28; ++c)
        EXPECT_EQ(analyser::ValueTableColumnWidth(c), c < 20 ? 30 : 50) << c;
    // The column number is checked: 28 is one past the last and must throw.
    EXPECT_THROW(analyser::ValueTableColumnWidth(28), std::out_of_range);
    for (int c = 0; c < 28; ++c)
        EXPECT_EQ(analyser::ValueTableColumnWidth(c, true), 50) << c;
}

// A lab file's metres keep their tenths of millimetres (1.86 m used to show as "2"); the
// velocities keep two decimals and a joint-track file's pixels none.
TEST(ValueTable, MetresShowFourDecimals)
{
    GaitRecord upper(nullptr, "g.trc", 25), lower(nullptr, "g.trc", 25);
    upper.SetInMetres(true);
    lower.SetInMetres(true);
    for (int s = 0; s < 10; ++s) {
        upper.AddJointSample(s, 1.86 + 0.00004 * s);
        upper.AddJointSample(s, 0.123456);
        lower.AddJointSample(s, -0.0026);
        lower.AddJointSample(s, 0);
    }
    for (int k = 0; k < 4; ++k) {
        upper.AddUrSample(k, 12.345);
        lower.AddUrSample(k, 0);
    }
    const auto rows = analyser::ValueTableRows(upper, lower);
    EXPECT_EQ(rows[0][0], "1.8600");
    // Column 18 is upper slot 9: 1.86 + 0.00004 * 9 = 1.86036, which rounds up in the fourth
    // decimal.
    EXPECT_EQ(rows[0][18], "1.8604");
    EXPECT_EQ(rows[1][2], "0.1235");
    EXPECT_EQ(rows[0][19], "-0.0026");
    EXPECT_EQ(rows[1][20], "12.35");
}

TEST(ValueTable, ListsEveryFrameWithVelocitiesFromTheSecondRow)
{
    const SmallGait g;
    const auto rows = analyser::ValueTableRows(g.upper, g.lower);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "0");
    EXPECT_EQ(rows[0][1], "0");
    EXPECT_EQ(rows[0][18], "9");
    EXPECT_EQ(rows[1][18], "109");
    EXPECT_EQ(rows[1][19], "-3");
    for (int c = 20; c < 28; ++c)
        EXPECT_EQ(rows[0][c], "--") << c;
    EXPECT_EQ(rows[1][20], "12.35");
    EXPECT_EQ(rows[1][21], "0.00");
    // Column 26 is upper curve 3: 12.345 + 3 = 15.345.
    EXPECT_EQ(rows[1][26], "15.35");
    EXPECT_EQ(rows[1][27], "0.00");
    EXPECT_EQ(analyser::FrameCountText(g.lower), "Počet snímkov = 2");
    EXPECT_EQ(analyser::FrameRateText(g.lower), "Počet snímkov/s = 30");
}

TEST(ValueTable, HasOneRowOfDashesForOneFrameAndNoneForNone)
{
    GaitRecord upper(nullptr, "g", 25), lower(nullptr, "g", 25);
    EXPECT_TRUE(analyser::ValueTableRows(upper, lower).empty());
    for (int s = 0; s < 10; ++s) {
        upper.AddJointSample(s, 7);
        lower.AddJointSample(s, 0);
    }
    const auto rows = analyser::ValueTableRows(upper, lower);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "7");
    // One frame has no velocity at all; the cell is filled with dashes although no velocity sample
    // was ever added.
    EXPECT_EQ(rows[0][27], "--");
}

} // namespace
