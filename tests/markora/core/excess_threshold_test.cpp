#include "markora/core/excess_threshold.h"

#include <gtest/gtest.h>

#include <cmath>

namespace markora {
namespace {

// Five markers of some 80 pixels a frame over ten frames, their excess spread from `low` to
// `high` as a shaded disc spreads it.
void AddMarkers(ExcessHistogram& h, int low, int high)
{
    for (int e = low; e <= high; ++e)
        h[static_cast<std::size_t>(e)] += 4000 / (high - low + 1);
}

// A bulk of `pixels` pixels around `centre` (a normal curve `spread` wide).
void AddBulk(ExcessHistogram& h, double centre, double spread, double pixels)
{
    for (int e = 0; e < 256; ++e)
        h[static_cast<std::size_t>(e)] += static_cast<std::uint64_t>(
            pixels / (spread * 2.5066) * std::exp(-(e - centre) * (e - centre) / (2 * spread * spread)));
}

TEST(ChooseThreshold, NothingRedGivesOne)
{
    ExcessHistogram h{};
    EXPECT_EQ(ChooseThreshold(h), 1);
    h[0] = 307200;
    EXPECT_EQ(ChooseThreshold(h), 1);
}

// Only the markers are red: the threshold sits at a quarter of their peak, under all of a
// marker's core and over the faint fringes compression leaves.
TEST(ChooseThreshold, WhereOnlyMarkersAreRedItClearsTheFringes)
{
    ExcessHistogram h{};
    h[0] = 3'070'000;
    AddMarkers(h, 1, 200);
    const int t = ChooseThreshold(h);
    EXPECT_GE(t, 40);
    EXPECT_LE(t, 55);
}

// A lab: wall, floor and skin are red by up to 85, the markers by 140 … 210. The threshold
// falls in the valley between, whatever else lies below.
TEST(ChooseThreshold, InALabItFallsBetweenSkinAndMarkers)
{
    ExcessHistogram h{};
    h[0] = 300'000;
    AddBulk(h, 25, 6, 2'400'000); // the wall
    AddBulk(h, 62, 10, 300'000);  // skin and wood
    for (int e = 86; e < 140; ++e)
        h[static_cast<std::size_t>(e)] += 8; // the markers' rims
    AddMarkers(h, 140, 210);
    const int t = ChooseThreshold(h);
    EXPECT_GT(t, 90);
    EXPECT_LE(t, 105); // half the markers' peak
}

} // namespace
} // namespace markora
