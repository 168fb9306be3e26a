/*
 * Holds CFrameImage::Segment to two yardsticks: small pictures with markers worked out by hand,
 * and random pictures compared with the plain reference DirectSegment. Pictures are built by
 * Blank, Set and WithRed, then go through Segmented and Direct, whose marker lists must be equal,
 * order included. The hand-made cases run through the reference too, so the random comparison
 * rests on a rule that has itself been checked. A last test covers a pixel buffer too small for
 * its header.
 */
#include "markora/model/frame_image.h"
#include "markora/model/marker.h"
#include "tests/markora/model/direct_segmentation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace markora {
namespace {

// A picture without candidates: four bytes a pixel, rows one after another without padding, and
// all zero, so red is nowhere above green.
CFrameImage Blank(int w, int h)
{
    CFrameImage image;
    image.header.biWidth = w;
    image.header.biHeight = h;
    image.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return image;
}

// Bytes lie in the order blue, green, red; the fourth keeps its value. The caller must keep x and
// y inside the picture, since the index is not checked.
void Set(CFrameImage& image, int x, int y, std::uint8_t red, std::uint8_t green = 0, std::uint8_t blue = 0)
{
    std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.Width() + x) * 4];
    p[0] = blue;
    p[1] = green;
    p[2] = red;
}

// Each entry is x, y, red. Green stays 0, so a red of 1 or more puts the pixel above its green.
CFrameImage WithRed(int w, int h, std::initializer_list<std::array<int, 3>> pixels)
{
    CFrameImage image = Blank(w, h);
    for (const auto& [x, y, red] : pixels)
        Set(image, x, y, static_cast<std::uint8_t>(red));
    return image;
}

// The state expected of a marker straight from segmentation: not selected and with no label yet.
CMarker Found(int x, int y, int peak)
{
    return {.x = x, .y = y, .selected = false, .label = NOT_ASSIGNED, .peak = peak};
}

CMarkerList Direct(const CFrameImage& image)
{
    return test::DirectSegment(image.pixels.data(), image.Width(), image.Height());
}

CMarkerList Segmented(const CFrameImage& image)
{
    CMarkerList list{{.x = 7, .y = 7, .selected = true, .label = PELVIS, .peak = 0}}; // earlier markers go
    image.Segment(list);
    return list;
}

struct HandCase {
    std::string name;
    CFrameImage image;
    CMarkerList expected;
};

std::vector<HandCase> HandCases()
{
    std::vector<HandCase> cases;
    CFrameImage grey = Blank(12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            Set(grey, x, y, 90, 90, 255); // red equal to green; blue plays no part
    cases.push_back({"red equal to green is no candidate", grey, {}});
    // Pixels less than 5 apart share a blob, and its marker sits on the reddest one: here distance
    // 4 leaves only the 120 at column 7.
    cases.push_back({"four apart on a row", WithRed(20, 6, {{3, 2, 100}, {7, 2, 120}}), {Found(7, 2, 120)}});
    cases.push_back({"five apart on a row", WithRed(20, 6, {{3, 2, 100}, {8, 2, 120}}),
                     {Found(3, 2, 100), Found(8, 2, 120)}});
    cases.push_back({"offset 3 by 4 is distance 5", WithRed(20, 10, {{3, 2, 100}, {6, 6, 120}}),
                     {Found(3, 2, 100), Found(6, 6, 120)}});
    // The square root of 2² + 4² is about 4.47, below 5, so the two join, while 3 by 4 gives
    // exactly 5 and stays apart.
    cases.push_back({"offset 2 by 4 is nearer", WithRed(20, 10, {{3, 2, 100}, {5, 6, 120}}), {Found(5, 6, 120)}});
    cases.push_back({"offset 3 by 4 to the left", WithRed(20, 10, {{9, 2, 100}, {6, 6, 120}}),
                     {Found(9, 2, 100), Found(6, 6, 120)}});
    cases.push_back({"top and bottom rows never count", WithRed(10, 5, {{4, 0, 255}, {6, 4, 255}}), {}});
    cases.push_back({"column 0 of row 1 never counts", WithRed(10, 5, {{0, 1, 255}}), {}});
    cases.push_back({"column 0 of row 2 counts", WithRed(10, 5, {{0, 2, 255}}), {Found(0, 2, 255)}});
    // The two pixels are neighbours in memory, at indices 29 and 30, but nine columns apart in the
    // picture.
    cases.push_back({"a row's last column is far from the next row's first", WithRed(10, 6, {{9, 2, 50}, {0, 3, 60}}),
                     {Found(9, 2, 50), Found(0, 3, 60)}});
    // Row decides before column: (6, 3) wins over (4, 4) although it lies further right.
    cases.push_back({"tie of the reddest value: first from the top",
                     WithRed(20, 10, {{6, 3, 200}, {4, 4, 200}, {5, 3, 150}}), {Found(6, 3, 200)}});
    cases.push_back({"tie of the reddest value on one row: first from the left",
                     WithRed(20, 10, {{4, 3, 200}, {6, 3, 150}, {8, 3, 200}}), {Found(4, 3, 200)}});
    // Row 1 does not count in column 0, so the first 9 that counts is the one in row 2.
    cases.push_back({"one column", WithRed(1, 5, {{0, 1, 9}, {0, 2, 9}, {0, 3, 8}}), {Found(0, 2, 9)}});
    cases.push_back({"two rows have no candidates", WithRed(4, 2, {{1, 1, 9}}), {}});
    cases.push_back({"an image never decoded", CFrameImage{}, {}});

    CFrameImage run = Blank(300, 3);
    for (int x = 0; x < 300; ++x)
        Set(run, x, 1, static_cast<std::uint8_t>(1 + x % 200));
    // Red climbs from 1 to 200 at column 199 and starts again at 1, so the peak is unique; two
    // blobs would give two markers.
    cases.push_back({"a horizontal run of any length is one blob", run, {Found(199, 1, 200)}});

    // A U whose arms are 8 columns apart: they open two blobs, and the bottom bar that joins
    // them later does not merge them.
    CFrameImage u = Blank(20, 14);
    for (int y = 1; y <= 10; ++y) {
        Set(u, 2, y, 100);
        Set(u, 10, y, 100);
    }
    // The 250 lies beside the right arm and belongs to its blob. Had the bar merged the arms, only
    // the marker at (9, 11) would be left.
    for (int x = 2; x <= 10; ++x)
        Set(u, x, 11, static_cast<std::uint8_t>(x == 9 ? 250 : 100));
    cases.push_back({"U shape keeps both arms", u, {Found(2, 1, 100), Found(9, 11, 250)}});
    return cases;
}

TEST(Segmentation, HandMadeCasesGiveTheExpectedMarkers)
{
    for (const HandCase& c : HandCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Direct(c.image), c.expected) << "reference disagrees";
        EXPECT_EQ(Segmented(c.image), c.expected);
    }
}

TEST(Segmentation, RandomPicturesMatchTheDirectRule)
{
    const double densities[] = {0.002, 0.02, 0.08, 0.2, 0.5, 0.9, 1.0};
    const int sizes[][2] = {{41, 29}, {7, 60}, {96, 9}};
    // A fixed seed repeats the same pictures on each run, so a mismatch can be reproduced.
    std::mt19937 random(20261221);
    for (double density : densities) {
        for (const auto& size : sizes) {
            for (int round = 0; round < 4; ++round) {
                CFrameImage image = Blank(size[0], size[1]);
                std::bernoulli_distribution isCandidate(density);
                // Few red levels, so blobs hold ties of their reddest value.
                std::uniform_int_distribution<int> level(1, 4);
                std::uniform_int_distribution<int> noise(0, 255);
                for (int y = 0; y < size[1]; ++y)
                    for (int x = 0; x < size[0]; ++x) {
                        const int n = noise(random);
                        if (isCandidate(random)) {
                            // Red is 60, 120, 180 or 240 and green 1 to 40 below it, so green is
                            // at least 60 - 1 - 39 = 20 and the casts never wrap.
                            const int red = 60 * level(random);
                            Set(image, x, y, static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(red - 1 - n % 40),
                                static_cast<std::uint8_t>(noise(random)));
                        } else {
                            // Background has red equal to green in odd rounds and red 0 in even
                            // ones, so it never rises above green.
                            Set(image, x, y, static_cast<std::uint8_t>(n * (round % 2)), static_cast<std::uint8_t>(n));
                        }
                    }
                SCOPED_TRACE("density " + std::to_string(density) + " size " + std::to_string(size[0]) + "x" +
                             std::to_string(size[1]) + " round " + std::to_string(round));
                ASSERT_EQ(Segmented(image), Direct(image));
            }
        }
    }
}

TEST(Segmentation, PixelsShortOfTheHeaderAreRefused)
{
    CFrameImage image = Blank(8, 8);
    // Seven rows of the eight in the header: 224 bytes where 256 are needed.
    image.pixels.resize(8 * 7 * 4);
    CMarkerList list{Found(1, 1, 1)};
    EXPECT_THROW(image.Segment(list), std::invalid_argument);
    // The refusal must come before the list is cleared, so the earlier marker is still there.
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
} // namespace markora
