/*
 * Checks how a drawn line of known length gives the scale from pixels to metres. The line arrives
 * either as numbers or as text of five comma-separated values, and both ways end in the same
 * refusals of an unusable line. An outcome carries an optional value beside a status message, so
 * the refusal tests check that the value is absent and that the message names the reason.
 */
#include "labfiles/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using labfiles::Calibration;

TEST(Calibration, MetresPerPixelFromALineAndLabCoordinatesFromTheBottomLeftCorner)
{
    // The sides are 30 px and 40 px, so the line is 50 px long and 2.5 m / 50 px = 0.05 m per
    // pixel.
    const auto c = Calibration::FromLine({10, 20, 40, 60, 2.5}).value;  // 50 px
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->MetresPerPixel(), 0.05);
    // The last argument is the image height: y comes out as (480 − row) × 0.05, hence 0 for row
    // 480 and 24 for row 0.
    EXPECT_EQ(c->ToLab(0, 480, 480), (common::Point3<double>{0, 0, 0}));
    const auto top = c->ToLab(100, 0, 480);
    EXPECT_DOUBLE_EQ(top.x, 5);
    EXPECT_DOUBLE_EQ(top.y, 24);  // y reversed: the top row is highest
    EXPECT_EQ(top.z, 0);
}

TEST(Calibration, RefusesALineWithoutLengthAndADistanceThatIsNotPositive)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const struct {
        labfiles::CalibrationLine line;
        const char* says;
    } cases[] = {
        {{5, 5, 5, 5, 1}, "no length"},
        {{0, 0, 1, 0, 0}, "positive number of metres"},
        {{0, 0, 1, 0, -2}, "positive number of metres"},
        {{0, 0, 1, 0, nan}, "positive number of metres"},
        {{0, 0, 1, 0, inf}, "positive number of metres"},
        {{0, 0, inf, 0, 1}, "no length"},
    };
    for (const auto& c : cases) {
        const auto outcome = Calibration::FromLine(c.line);
        EXPECT_FALSE(outcome.value) << c.says;
        EXPECT_NE(outcome.status.message.find(c.says), std::string::npos) << outcome.status.message;
    }
}

TEST(Calibration, ParsesAndFormatsTheFiveValues)
{
    const auto c = Calibration::Parse("12,300.5,412,300.5,0.8").value;
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->MetresPerPixel(), 0.002);
    EXPECT_EQ(c->Format(), "12,300.5,412,300.5,0.8");
    EXPECT_DOUBLE_EQ(Calibration::Parse(c->Format()).value->MetresPerPixel(), 0.002);

    for (const char* bad : {"", "1,2,3,4", "1,2,3,4,5,6", "1,2,3,4,x", "1;2;3;4;5", "1,2,3,4,5 ", "1,,3,4,5"}) {
        const auto outcome = Calibration::Parse(bad);
        EXPECT_FALSE(outcome.value) << bad;
        EXPECT_NE(outcome.status.message.find("X1,Y1,X2,Y2,METRES"), std::string::npos) << bad;
    }
    EXPECT_NE(Calibration::Parse("1,1,1,1,2").status.message.find("no length"), std::string::npos);
    // Readable values must still make a usable line: from 0,0 to 3,4 is 5 px, so here only the
    // distance of −1 is refused.
    EXPECT_NE(Calibration::Parse("0,0,3,4,-1").status.message.find("positive"), std::string::npos);
}

} // namespace
