/*
 * Compares DrawPixelPolyline with a slow drawing made pixel by pixel from the definition of a
 * line. Reference and Drawn fill pictures of the same size from the same points, pattern and
 * orientation, and the tests require them to be equal in every pixel. One small polyline is
 * checked against a list written by hand; the rest are random, from fixed seeds.
 */
#include "analyser/model/pixel_lines.h"
#include "support/dash_pattern.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using analyser::Point;

// The origin is not zero, so that a forgotten offset shows. Point (0, 0) falls in column 3 of row
// -2, above the picture, which also brings clipping into play.
constexpr int kWidth = 40, kHeight = 30, kOriginX = 3, kOriginY = -2;
constexpr std::uint32_t kInk = 0xff123456u;

// The pixels of a polyline straight from their definition: one pixel per step along the longer
// axis, the shorter one rounded half away from the start, the pattern counted pixel by pixel,
// then placed in the picture.
std::vector<std::uint32_t> Reference(const std::vector<Point>& points, const std::vector<int>& pattern, bool transposed,
                                     int width = kWidth, int height = kHeight)
{
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(width * height), 0);
    int drawn = 0;
    const auto plot = [&](Point p) {
        // The count goes up for every pixel, also for those outside the picture or in a pause of
        // the pattern, and it runs on from one segment to the next. Clipping therefore never
        // shifts the dashes.
        if (analyser::test::PatternLit(pattern, drawn++)) {
            // Transposing swaps the coordinates first; the origin is then added in picture
            // directions.
            const int x = (transposed ? p.y : p.x) + kOriginX, y = (transposed ? p.x : p.y) + kOriginY;
            if (x >= 0 && x < width && y >= 0 && y < height)
                picture[y * width + x] = kInk;
        }
    };
    // Works on magnitudes, and the caller puts the sign back, so halves go away from the start in
    // either direction. From (0, 5) to (4, 7) the steps 1 to 4 give 12/8... in whole numbers 1, 1,
    // 2, 2, hence rows 6, 6, 7, 7.
    const auto rounded = [](int i, int minor, int major) { return (2 * i * std::abs(minor) + major) / (2 * major); };
    plot(points[0]);
    for (std::size_t s = 1; s < points.size(); ++s) {
        const Point a = points[s - 1], b = points[s];
        const int dx = b.x - a.x, dy = b.y - a.y, n = std::max(std::abs(dx), std::abs(dy));
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        // Starts at 1 because the previous segment has already plotted its end; plotting it again
        // would advance the pattern twice. For a repeated point n is 0, so nothing is drawn and
        // the division by n is never reached.
        for (int i = 1; i <= n; ++i)
            plot(std::abs(dx) >= std::abs(dy) ? Point{a.x + sx * i, a.y + sy * rounded(i, dy, n)}
                                              : Point{a.x + sx * rounded(i, dx, n), a.y + sy * i});
    }
    return picture;
}

std::vector<std::uint32_t> Drawn(const std::vector<Point>& points, const std::vector<int>& pattern, bool transposed,
                                 int width = kWidth, int height = kHeight)
{
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(width * height), 0);
    analyser::DrawPixelPolyline({picture.data(), width, width, height, kOriginX, kOriginY, transposed}, points, kInk,
                                pattern);
    return picture;
}

TEST(PixelLines, DrawTheFirstPointAndEachSegmentAfterItsStart)
{
    std::vector<std::uint32_t> picture = Drawn({{0, 5}, {4, 7}, {4, 4}}, {}, false);
    // Collected row by row, so the expected points are sorted by y and then x, not in drawing
    // order.
    std::vector<Point> lit;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (picture[y * kWidth + x] == kInk)
                lit.push_back({x - kOriginX, y - kOriginY});
    const std::vector<Point> expected = {{4, 4}, {0, 5}, {4, 5}, {1, 6}, {2, 6}, {4, 6}, {3, 7}, {4, 7}};
    EXPECT_EQ(lit, expected);
    // Reference would plot a lone point, so this case is checked against an empty picture instead.
    EXPECT_EQ(Drawn({{2, 2}}, {}, false), std::vector<std::uint32_t>(kWidth * kHeight, 0)) << "one point is no line";
}

// Random polylines, many of them running along rows or columns and some leaving the picture,
// in every pen style, upright and transposed.
TEST(PixelLines, MatchTheirDefinitionPixelForPixel)
{
    const std::vector<std::vector<int>> patterns = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}};
    std::mt19937 random(11);
    // The range reaches past all four sides of the 40 by 30 picture, so segments enter, leave or
    // miss it.
    std::uniform_int_distribution<int> coordinate(-12, 52), kind(0, 3);
    for (const std::vector<int>& pattern : patterns)
        for (bool transposed : {false, true})
            for (int run = 0; run < 200; ++run) {
                std::vector<Point> points = {{coordinate(random), coordinate(random)}};
                for (int i = 0; i < 6; ++i) {
                    const Point last = points.back();
                    const Point next{coordinate(random), coordinate(random)};
                    const int k = kind(random);
                    // Kind 0 keeps the column, 1 keeps the row, 2 repeats the point for a segment
                    // of no length, and 3 goes anywhere.
                    points.push_back(k == 0 ? Point{last.x, next.y} : k == 1 ? Point{next.x, last.y} : k == 2 ? last : next);
                }
                ASSERT_EQ(Drawn(points, pattern, transposed), Reference(points, pattern, transposed))
                    << "pattern of " << pattern.size() << ", transposed " << transposed << ", run " << run;
            }
}

// A dense curve: long runs up and down one column or along one row, now and then a step to a
// neighbouring line, on a picture large enough that the runs cross several words of 64 pixels
// and leave it at both ends.
TEST(PixelLines, ZigZagsAlongOneLineMatchTheirDefinition)
{
    constexpr int kSide = 150;
    // The 70-pixel dash is longer than a word of 64 pixels, so a single dash can cover a whole
    // word.
    const std::vector<std::vector<int>> patterns = {{}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {70, 5}};
    std::mt19937 random(5);
    std::uniform_int_distribution<int> along(-20, kSide + 20), across(-4, kSide + 4), move(0, 9);
    for (const std::vector<int>& pattern : patterns)
        for (bool transposed : {false, true})
            for (bool columns : {false, true})
                for (int run = 0; run < 40; ++run) {
                    // Lets one generator serve both directions: the line is a column or a row, and
                    // the position runs along it.
                    const auto at = [columns](int line, int position) {
                        return columns ? Point{line, position} : Point{position, line};
                    };
                    int line = across(random);
                    std::vector<Point> points = {at(line, along(random))};
                    for (int i = 0; i < 60; ++i) {
                        const int k = move(random);
                        // One move in ten goes to the next line and one in ten to the previous;
                        // the others stay on the line and double back over it.
                        line += k == 0 ? 1 : k == 1 ? -1 : 0;
                        // For move 2 the line has not changed either, so this repeats the last
                        // point exactly.
                        points.push_back(at(line, k == 2 ? (columns ? points.back().y : points.back().x) : along(random)));
                    }
                    ASSERT_EQ(Drawn(points, pattern, transposed, kSide, kSide),
                              Reference(points, pattern, transposed, kSide, kSide))
                        << "pattern of " << pattern.size() << ", transposed " << transposed << ", columns " << columns
                        << ", run " << run;
                }
}

} // namespace
