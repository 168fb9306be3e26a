/*
 * Exercises GaitRecord directly, without any file: samples are added per slot or curve, ranges are
 * set by index, and both are read back. It fixes which bad indices are ignored and which throw,
 * and that a copy shares only the panel pointer with its original.
 */
#include "analyser/model/gait_record.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using analyser::GaitRecord;
using analyser::GraphPanel;

TEST(GaitRecord, SlotsAndCurvesOutsideTheirRangeAreIgnored)
{
    const GraphPanel panel = GraphPanel::Upper();
    GaitRecord record(&panel, "walk.skd", 25);
    // Slot 9 and curve 3 are the last valid ones; 10, 4 and -1 lie just outside and must leave no
    // trace.
    record.AddJointSample(9, 4.5);
    record.AddJointSample(10, 7);
    record.AddJointSample(-1, 7);
    record.AddUrSample(3, -2.5);
    record.AddUrSample(4, 7);

    EXPECT_EQ(record.JointSampleCount(9), 1u);
    // Only slot 9 has a sample, yet there is one frame, so the count cannot rest on slot 0 alone.
    EXPECT_EQ(record.FrameCount(), 1u);
    EXPECT_EQ(record.JointSampleCount(0), 0u);
    EXPECT_EQ(record.JointSampleCount(10), 0u);
    EXPECT_EQ(record.UrSampleCount(3), 1u);
    EXPECT_EQ(record.UrSampleCount(4), 0u);
    EXPECT_EQ(record.JointSample(9, 0), 4.5);
    EXPECT_EQ(record.UrSample(3, 0), -2.5);
    // Reading follows two rules: an unknown slot or curve gives 0, while a sample index past the
    // end of a valid one throws.
    EXPECT_EQ(record.JointSample(10, 0), 0);
    EXPECT_EQ(record.UrSample(4, 0), 0);
    EXPECT_THROW(record.JointSample(9, 1), std::out_of_range);
    EXPECT_THROW(record.UrSample(0, 0), std::out_of_range);
    EXPECT_EQ(record.name(), "walk.skd");
    EXPECT_EQ(record.FramesPerSecond(), 25);
    EXPECT_EQ(record.Graph(), &panel);
}

TEST(GaitRecord, RangesAreAddressedInTheirIndexOrder)
{
    GaitRecord record(nullptr, "a", 25);
    // Each range gets ten times its index, so a swapped pair of constants shows up as a wrong
    // value.
    for (int i = 0; i < 6; ++i)
        record.SetRange(i, 10.0 * i);
    const auto& r = record.GetRanges();
    EXPECT_EQ(r[analyser::kValueMin], 0);
    EXPECT_EQ(r[analyser::kValueMax], 10);
    EXPECT_EQ(r[analyser::kTimeMin], 20);
    EXPECT_EQ(r[analyser::kTimeMax], 30);
    EXPECT_EQ(r[analyser::kUrMin], 40);
    EXPECT_EQ(r[analyser::kUrMax], 50);
    EXPECT_EQ(record.GetRange(5), 50);
    EXPECT_THROW(record.GetRange(6), std::out_of_range);
    EXPECT_THROW(record.SetRange(-1, 0), std::out_of_range);
}

TEST(GaitRecord, CopiesAreIndependentValues)
{
    const GraphPanel panel = GraphPanel::Lower();
    GaitRecord original(&panel, "a", 30);
    original.AddJointSample(0, 1);
    original.SetRange(0, 5);
    GaitRecord copy = original;
    copy.AddJointSample(0, 2);
    copy.SetRange(0, 6);
    EXPECT_EQ(original.JointSampleCount(0), 1u);
    EXPECT_EQ(original.GetRange(0), 5);
    EXPECT_EQ(copy.JointSampleCount(0), 2u);
    // The copy still points at the same panel, which therefore has to outlive both records.
    EXPECT_EQ(copy.Graph(), &panel);
}

TEST(GaitRecord, RefusesAFrameRateThatIsNotPositive)
{
    EXPECT_THROW(GaitRecord(nullptr, "a", 0), std::invalid_argument);
    EXPECT_THROW(GaitRecord(nullptr, "a", -25), std::invalid_argument);
}

} // namespace
