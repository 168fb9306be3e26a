#include "common/format_fixed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace {

TEST(FormatFixed, PrintsWhatPrintfPrintsInTheCLocale)
{
    // Ties of the exact binary value go to even; values just below a tie round down.
    const double values[] = {0, -0.0, 0.125, 2.5, 3.5, -2.5, 1.005, 0.285, 4.8, -1234.5678, 1e-7, 123456789.987654321,
                             1e21, -1e300, std::numeric_limits<double>::denorm_min()};
    for (const double v : values)
        for (const int decimals : {0, 1, 2, 3, 6}) {
            char expected[512];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            EXPECT_EQ(common::FormatFixed(v, decimals), expected) << v << " with " << decimals;
        }
    EXPECT_EQ(common::FormatFixed(0.125, 2), "0.12");
    EXPECT_EQ(common::FormatFixed(2.5, 0), "2");
}

} // namespace
