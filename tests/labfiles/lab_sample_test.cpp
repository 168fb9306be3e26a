/*
 * Checks the type that holds either a marker's point or a gap, used like an optional: built empty
 * or from a point, tested, dereferenced and reset. Equality is checked through vectors, the form
 * in which whole recordings are compared.
 */
#include "labfiles/lab_sample.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using labfiles::LabSample;

// A gap shares its storage with the coordinates: the origin and negative zero must stay points.
TEST(LabSample, AGapIsNoPointAndEveryFinitePointIsKept)
{
    EXPECT_FALSE(LabSample());
    EXPECT_FALSE(LabSample(std::nullopt));
    for (const common::Point3<double> p : {common::Point3<double>{0, 0, 0}, common::Point3<double>{-0.0, -0.0, -0.0}, common::Point3<double>{1e300, -1e-300, 5}}) {
        const LabSample s(p);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, p);
        EXPECT_EQ(s->y, p.y);
    }
    LabSample s(common::Point3<double>{1, 2, 3});
    s.reset();
    EXPECT_FALSE(s);
}

TEST(LabSample, EqualWhenBothAreGapsOrTheSamePoint)
{
    // The second element carries the test: a gap equals a gap however it was built, yet differs
    // from a point at the origin.
    const std::vector<LabSample> a = {common::Point3<double>{1, 2, 3}, std::nullopt, common::Point3<double>{}};
    EXPECT_EQ(a, (std::vector<LabSample>{common::Point3<double>{1, 2, 3}, LabSample(), common::Point3<double>{0, 0, 0}}));
    EXPECT_NE(a, (std::vector<LabSample>{common::Point3<double>{1, 2, 3}, common::Point3<double>{0, 0, 0}, common::Point3<double>{0, 0, 0}}));
    // Only z of the first point differs, 4 against 3.
    EXPECT_NE(a, (std::vector<LabSample>{common::Point3<double>{1, 2, 4}, std::nullopt, common::Point3<double>{}}));
}

} // namespace
