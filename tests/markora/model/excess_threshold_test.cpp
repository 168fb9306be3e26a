#include "markora/model/excess_threshold.h"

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

namespace markora {
namespace {

// A click on a marker halves the way between its peak and the reddest of its surroundings; a
// click beside it, or on skin as red as around it, finds none.
TEST(ThresholdAtMarker, HalfwayBetweenTheMarkersPeakAndItsSurroundings)
{
    constexpr int w = 60, h = 60;
    std::vector<std::uint8_t> bgra(w * h * 4);
    auto set = [&](int x, int y, int excess) {
        std::uint8_t* p = &bgra[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = 40, p[1] = 50, p[2] = static_cast<std::uint8_t>(50 + excess);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set(x, y, (x + y) % 2 ? 60 : 20); // skin-like
    for (int y = 26; y <= 34; ++y)
        for (int x = 26; x <= 34; ++x)
            set(x, y, (x - 30) * (x - 30) + (y - 30) * (y - 30) <= 16 ? 180 : 60);
    const BgraView view{bgra.data(), w, h, w * 4};
    EXPECT_EQ(ThresholdAtMarker(view, 31, 29), (180 + 60 + 1) / 2);
    EXPECT_EQ(ThresholdAtMarker(view, 10, 50), std::nullopt);
    EXPECT_EQ(ThresholdAtMarker(view, 0, 0), std::nullopt);
    EXPECT_EQ(ThresholdAtMarker(view, 45, 30), std::nullopt) << "the ring reaches the marker";
}

} // namespace
} // namespace markora
