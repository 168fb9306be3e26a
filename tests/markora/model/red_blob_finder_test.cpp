#include "markora/model/red_blob_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace markora {
namespace {

/// A BGRA picture on a grey background; Red(x, y, e) gives a pixel the red excess e (≤ 205).
struct Bgra {
    int width, height;
    std::vector<std::uint8_t> bytes;

    Bgra(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 90) {}
    void Set(int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r)
    {
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = b, p[1] = g, p[2] = r;
    }
    void Red(int x, int y, int excess) { Set(x, y, 40, 50, static_cast<std::uint8_t>(50 + excess)); }
    void Disc(double cx, double cy, double r, int excess)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    Red(x, y, excess);
    }
    BgraView View() const { return {bytes.data(), width, height, static_cast<std::ptrdiff_t>(width) * 4}; }
};

TEST(RedExcess, IsRedAboveTheLargerOfGreenAndBlue)
{
    const std::uint8_t skin[] = {120, 150, 215, 0}, blueish[] = {200, 50, 190, 0}, green[] = {10, 200, 100, 0};
    EXPECT_EQ(RedExcess(skin), 65);
    EXPECT_EQ(RedExcess(blueish), 0);
    EXPECT_EQ(RedExcess(green), 0);
}

struct FilterCase {
    const char* name;
    std::function<void(Bgra&)> draw;
    BlobRule rule;
    std::vector<std::pair<int, int>> expected; // first pixels of the blobs kept, in order
};

// Pixels at or above the threshold make 8-connected blobs; only blobs of a marker's size and
// shape, inside the region, are kept, in the order their first pixels come from the top.
TEST(RedBlobFinder, KeepsBlobsByThresholdAreaRoundnessAndRegion)
{
    const BlobRule rule{.threshold = 100, .minArea = 5, .maxArea = 400, .minRoundness = 0.5};
    BlobRule roi = rule;
    roi.roi = PixelRect{0, 0, 40, 60};
    BlobRule ignore = rule;
    ignore.ignore = {PixelRect{50, 0, 30, 30}, PixelRect{0, 60, 10, 10}};
    // A disc of radius 3 drawn along a line `length` long, as a shutter open while it moves.
    const auto streak = [](Bgra& p, double x, double y, double dx, double dy, double length) {
        for (double t = 0; t <= length; t += 0.25)
            p.Disc(x + t * dx, y + t * dy, 3, 200);
    };
    const std::vector<FilterCase> cases = {
        {"a pixel one below the threshold is background",
         [](Bgra& p) { p.Disc(20, 20, 3, 99); }, rule, {}},
        {"at the threshold it is a marker", [](Bgra& p) { p.Disc(20, 20, 3, 100); }, rule, {{20, 17}}},
        {"blue above red makes no marker",
         [](Bgra& p) {
             for (int y = 10; y < 20; ++y)
                 for (int x = 10; x < 20; ++x)
                     p.Set(x, y, 255, 20, 250);
         },
         rule, {}},
        {"specks below the area range are dropped",
         [](Bgra& p) {
             p.Red(5, 5, 200), p.Red(6, 5, 200), p.Red(5, 6, 200);
             p.Disc(30, 30, 4, 200);
         },
         rule, {{30, 26}}},
        {"a lit wall above the area range is dropped", [](Bgra& p) { p.Disc(40, 40, 15, 200); }, rule, {}},
        {"a bar is not round", [](Bgra& p) {
             for (int x = 10; x < 40; ++x)
                 p.Red(x, 10, 200), p.Red(x, 11, 200);
         }, rule, {}},
        {"a ring is not round", [](Bgra& p) {
             for (int a = 0; a < 360; a += 2)
                 p.Red(static_cast<int>(std::lround(30 + 10 * std::cos(a * 0.01745))), static_cast<int>(std::lround(30 + 10 * std::sin(a * 0.01745))), 200);
         }, rule, {}},
        {"diagonal neighbours join one blob",
         [](Bgra& p) {
             for (int d = 0; d < 9; ++d) {
                 p.Red(8 + d % 3, 8 + d / 3, 200);
                 p.Red(11 + d % 3, 11 + d / 3, 200);
             }
         },
         BlobRule{.threshold = 100, .minArea = 1, .maxArea = 400, .minRoundness = 0}, {{8, 8}}},
        {"blobs come in the order of their first pixels",
         [](Bgra& p) {
             p.Disc(50, 10, 3, 200);
             p.Disc(10, 12, 3, 200);
             p.Disc(30, 12, 3, 200);
         },
         rule, {{50, 7}, {10, 9}, {30, 9}}},
        {"outside the region nothing counts",
         [](Bgra& p) {
             p.Disc(20, 20, 4, 200);
             p.Disc(60, 20, 4, 200);
             p.Disc(20, 70, 4, 200);
         },
         roi, {{20, 16}}},
        {"a blob whose centre lies in an area to ignore is dropped",
         [](Bgra& p) {
             p.Disc(60, 20, 4, 200);
             p.Disc(20, 20, 4, 200);
             p.Disc(9, 62, 4, 200);
         },
         ignore, {{20, 16}}},
        {"a marker blurred along its motion is one marker, in any direction",
         [&](Bgra& p) {
             streak(p, 10, 10, 1, 0, 16);
             streak(p, 50, 10, 0.6, 0.8, 20);
         },
         rule, {{10, 7}, {50, 7}}},
        {"a streak longer than a blurred marker's is not",
         [&](Bgra& p) { streak(p, 10, 10, 1, 0, 40); }, rule, {}},
        {"a disc cut by the region's edge is no streak",
         [](Bgra& p) { p.Disc(20, 67, 12, 200); }, roi, {}},
        {"a crescent is no streak",
         [](Bgra& p) {
             p.Disc(30, 30, 8, 200);
             p.Disc(30, 34, 8, 0);
         },
         rule, {}},
    };
    for (const FilterCase& c : cases) {
        Bgra picture(80, 80);
        c.draw(picture);
        std::vector<std::pair<int, int>> found;
        for (const RedBlob& blob : RedBlobFinder::Find(picture.View(), c.rule))
            found.emplace_back(blob.firstX, blob.firstY);
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

// The centre is weighted by the red excess, so it falls between pixels; a disc is round.
TEST(RedBlobFinder, CentreIsWeightedByTheExcessToAFractionOfAPixel)
{
    Bgra picture(40, 30);
    picture.Disc(12.5, 10.25, 4.5, 120);
    picture.Red(8, 10, 200); // the left edge weighs more
    const std::vector<RedBlob> blobs = RedBlobFinder::Find(picture.View(), {.threshold = 60});
    ASSERT_EQ(blobs.size(), 1u);
    const RedBlob& b = blobs[0];
    double w = 0, wx = 0, wy = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (const int e = RedExcess(&picture.bytes[(static_cast<std::size_t>(y) * 40 + x) * 4]); e >= 60)
                w += e, wx += e * x, wy += e * y;
    EXPECT_NEAR(b.x, wx / w, 1e-9);
    EXPECT_NEAR(b.y, wy / w, 1e-9);
    EXPECT_LT(b.x, 12.5);
    EXPECT_GT(b.roundness, 0.9);
    EXPECT_EQ(b.peak, 50 + 200);
}

// A blurred marker's centre is the middle of its streak, where the marker was halfway through
// the exposure.
TEST(RedBlobFinder, AStreaksCentreIsItsMiddle)
{
    Bgra picture(80, 40);
    for (double t = 0; t <= 18; t += 0.25)
        picture.Disc(20 + t * 0.8, 12 + t * 0.6, 3.5, 150);
    const std::vector<RedBlob> blobs = RedBlobFinder::Find(picture.View(), {.threshold = 100});
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_NEAR(blobs[0].x, 20 + 9 * 0.8, 0.2);
    EXPECT_NEAR(blobs[0].y, 12 + 9 * 0.6, 0.2);
}

// A decoder may hand rows over in bands; the blobs are the same as from the whole picture,
// also for blobs cut by a band's edge. Rows going back up are refused.
TEST(RedBlobFinder, RowsInBandsFindWhatTheWholePictureFinds)
{
    Bgra picture(60, 50);
    picture.Disc(15, 12, 5, 150);
    picture.Disc(40, 25, 6, 180);
    picture.Disc(20, 40, 4, 205);
    const BlobRule rule{.threshold = 100};
    const std::vector<RedBlob> whole = RedBlobFinder::Find(picture.View(), rule);
    ASSERT_EQ(whole.size(), 3u);
    RedBlobFinder finder(rule);
    for (int first = 0; first < 50; first += 7)
        finder.AddRows(picture.View(), first, first + 7);
    const std::vector<RedBlob> banded = finder.Finish();
    ASSERT_EQ(banded.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_DOUBLE_EQ(banded[i].x, whole[i].x);
        EXPECT_DOUBLE_EQ(banded[i].y, whole[i].y);
        EXPECT_EQ(banded[i].area, whole[i].area);
    }
    finder.AddRows(picture.View(), 20, 30);
    EXPECT_THROW(finder.AddRows(picture.View(), 10, 20), std::invalid_argument);
    EXPECT_THROW(RedBlobFinder(BlobRule{.threshold = 0}), std::invalid_argument);
}

} // namespace
} // namespace markora
