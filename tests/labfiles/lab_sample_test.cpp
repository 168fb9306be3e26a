#include "labfiles/lab_sample.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using labfiles::LabPoint;
using labfiles::LabSample;

// A gap shares its storage with the coordinates: the origin and negative zero must stay points.
TEST(LabSample, AGapIsNoPointAndEveryFinitePointIsKept)
{
    EXPECT_FALSE(LabSample());
    EXPECT_FALSE(LabSample(std::nullopt));
    for (const LabPoint p : {LabPoint{0, 0, 0}, LabPoint{-0.0, -0.0, -0.0}, LabPoint{1e300, -1e-300, 5}}) {
        const LabSample s(p);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, p);
        EXPECT_EQ(s->y, p.y);
    }
    LabSample s(LabPoint{1, 2, 3});
    s.reset();
    EXPECT_FALSE(s);
}

TEST(LabSample, EqualWhenBothAreGapsOrTheSamePoint)
{
    const std::vector<LabSample> a = {LabPoint{1, 2, 3}, std::nullopt, LabPoint{}};
    EXPECT_EQ(a, (std::vector<LabSample>{LabPoint{1, 2, 3}, LabSample(), LabPoint{0, 0, 0}}));
    EXPECT_NE(a, (std::vector<LabSample>{LabPoint{1, 2, 3}, LabPoint{0, 0, 0}, LabPoint{0, 0, 0}}));
    EXPECT_NE(a, (std::vector<LabSample>{LabPoint{1, 2, 4}, std::nullopt, LabPoint{}}));
}

} // namespace
