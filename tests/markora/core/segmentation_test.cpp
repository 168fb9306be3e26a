/*
 * Checks SegmentPixels, which groups red pixels into blobs and reports one peak for each, against
 * expected lists and a slower reference. A Picture holds raw four-byte pixels that both segmenters
 * read through the same pointer, width and height. The hand-made cases run through both, so a
 * wrong expectation shows up as the reference disagreeing. The random pictures have no written
 * answer, so there the two results are compared with each other, order included.
 */
#include "markora/core/segmentation.h"
#include "tests/markora/core/direct_segmentation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace markora {
namespace {

// Pixels lie top row first, four bytes each in the order blue, green, red and an unused byte that
// stays 0.
struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> bytes;

    Picture(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 0) {}
    // x and y must lie inside the picture, since the index is not checked. With green left at 0,
    // any red above 0 makes the pixel a candidate.
    void Set(int x, int y, std::uint8_t red, std::uint8_t green = 0, std::uint8_t blue = 0)
    {
        std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
};

std::vector<BlobPeak> QuadraticSegment(const Picture& picture)
{
    return test::DirectSegment(picture.bytes.data(), picture.width, picture.height);
}

std::vector<BlobPeak> Segment(const Picture& picture)
{
    // The list goes in with one made-up peak, so a segmenter that appends instead of replacing
    // fails each comparison.
    std::vector<BlobPeak> out{{7, 7, 7}};  // stale content must go
    SegmentPixels(picture.bytes.data(), picture.width, picture.height, out);
    return out;
}

struct HandCase {
    std::string name;
    Picture picture;
    std::vector<BlobPeak> expected;
};

// Each triple is x, y and red on an otherwise black picture.
Picture WithPixels(int w, int h, std::initializer_list<std::array<int, 3>> pixels)
{
    Picture p(w, h);
    for (const auto& [x, y, red] : pixels)
        p.Set(x, y, static_cast<std::uint8_t>(red));
    return p;
}

std::vector<HandCase> HandCases()
{
    std::vector<HandCase> cases;
    Picture grey(12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            grey.Set(x, y, 90, 90, 255);  // red equal to green, blue plays no part
    cases.push_back({"red equal to green is no candidate", grey, {}});
    // This pair and the next fix the reach along a row: 4 columns join into one blob with the
    // redder peak, 5 columns stay two.
    cases.push_back({"four apart on a row", WithPixels(20, 6, {{{3, 2, 100}}, {{7, 2, 120}}}), {{7, 2, 120}}});
    cases.push_back({"five apart on a row", WithPixels(20, 6, {{{3, 2, 100}}, {{8, 2, 120}}}),
                     {{3, 2, 100}, {8, 2, 120}}});
    // 3 and 4 give 9 + 16 = 25, exactly 5 apart, so the pixels stay separate. The next case gives
    // 4 + 16 = 20, which is under 25, and joins.
    cases.push_back({"offset 3 by 4 is distance 5", WithPixels(20, 10, {{{3, 2, 100}}, {{6, 6, 120}}}),
                     {{3, 2, 100}, {6, 6, 120}}});
    cases.push_back({"offset 2 by 4 is nearer", WithPixels(20, 10, {{{3, 2, 100}}, {{5, 6, 120}}}), {{5, 6, 120}}});
    cases.push_back({"offset 3 by 4 to the left", WithPixels(20, 10, {{{9, 2, 100}}, {{6, 6, 120}}}),
                     {{9, 2, 100}, {6, 6, 120}}});
    cases.push_back({"top and bottom rows never count", WithPixels(10, 5, {{{4, 0, 255}}, {{6, 4, 255}}}), {}});
    cases.push_back({"column 0 of row 1 never counts", WithPixels(10, 5, {{{0, 1, 255}}}), {}});
    cases.push_back({"column 0 of row 2 counts", WithPixels(10, 5, {{{0, 2, 255}}}), {{0, 2, 255}}});
    // The two pixels follow each other in memory but lie 9 columns apart, so a rule working on
    // plain offsets would join them wrongly.
    cases.push_back({"last column of a row is far from the next row's first",
                     WithPixels(10, 6, {{{9, 2, 50}}, {{0, 3, 60}}}), {{9, 2, 50}, {0, 3, 60}}});
    cases.push_back({"tie of the reddest value: first from the top",
                     WithPixels(20, 10, {{{6, 3, 200}}, {{4, 4, 200}}, {{5, 3, 150}}}), {{6, 3, 200}}});
    cases.push_back({"tie of the reddest value on one row: first from the left",
                     WithPixels(20, 10, {{{4, 3, 200}}, {{6, 3, 150}}, {{8, 3, 200}}}), {{4, 3, 200}}});
    // The equally red pixel in row 1 is skipped as column 0 of that row, so the peak is the one in
    // row 2.
    cases.push_back({"one-pixel frame edges", WithPixels(1, 5, {{{0, 1, 9}}, {{0, 2, 9}}, {{0, 3, 8}}}), {{0, 2, 9}}});
    cases.push_back({"two rows have no candidates", WithPixels(4, 2, {{{1, 1, 9}}}), {}});

    Picture run(300, 3);
    // Red climbs from 1 at column 0 to 200 at column 199, then starts again at 1, so the single
    // peak is at column 199.
    for (int x = 0; x < 300; ++x)
        run.Set(x, 1, static_cast<std::uint8_t>(1 + x % 200));
    cases.push_back({"a horizontal run of any length is one blob", run, {{199, 1, 200}}});

    // A U whose arms are 8 columns apart: they open two blobs, the bottom bar that joins them
    // later does not merge them.
    Picture u(20, 14);
    for (int y = 1; y <= 10; ++y) {
        u.Set(2, y, 100);
        u.Set(10, y, 100);
    }
    // The 250 at column 9 is within reach of both blobs, 4 columns from (5, 11) on the left and
    // beside the right arm, and counts for the right one. The left blob keeps its first 100, at
    // (2, 1).
    for (int x = 2; x <= 10; ++x)
        u.Set(x, 11, static_cast<std::uint8_t>(x == 9 ? 250 : 100));
    cases.push_back({"U shape keeps both arms", u, {{2, 1, 100}, {9, 11, 250}}});
    return cases;
}

TEST(Segmentation, HandMadeCasesGiveTheExpectedMarkers)
{
    for (const HandCase& c : HandCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuadraticSegment(c.picture), c.expected) << "reference disagrees";
        EXPECT_EQ(Segment(c.picture), c.expected);
    }
}

TEST(Segmentation, RandomPicturesMatchTheDirectRule)
{
    const double densities[] = {0.002, 0.02, 0.08, 0.2, 0.5, 0.9, 1.0};
    const int sizes[][2] = {{41, 29}, {7, 60}, {96, 9}};
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(20261221);
    for (double density : densities) {
        for (const auto& size : sizes) {
            for (int round = 0; round < 4; ++round) {
                Picture p(size[0], size[1]);
                std::bernoulli_distribution isCandidate(density);
                // Few red levels, so blobs hold ties of their reddest value.
                std::uniform_int_distribution<int> level(1, 4);
                std::uniform_int_distribution<int> noise(0, 255);
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x) {
                        if (isCandidate(random)) {
                            const int red = 60 * level(random);
                            // Green ends up 1 to 40 below red. Red is at least 60, so green is at
                            // least 20 and the cast never wraps.
                            p.Set(x, y, static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(red - 1 - noise(random) % 40),
                                  static_cast<std::uint8_t>(noise(random)));
                        } else {
                            const int green = noise(random);
                            // Odd rounds make red equal to green, even rounds make it 0; neither
                            // may be a candidate.
                            p.Set(x, y, static_cast<std::uint8_t>(green * (round % 2)), static_cast<std::uint8_t>(green));
                        }
                    }
                SCOPED_TRACE("density " + std::to_string(density) + " size " + std::to_string(size[0]) + "x" +
                             std::to_string(size[1]) + " round " + std::to_string(round));
                ASSERT_EQ(Segment(p), QuadraticSegment(p));
            }
        }
    }
}

} // namespace
} // namespace markora
