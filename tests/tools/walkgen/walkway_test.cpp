/*
 * Checks the walkway scene in two ways. The parameterised tests read only the per-frame truth, for
 * cameras 1 and 2, and count frames to see that the walker crosses and that markers get covered.
 * The plain tests also render frames and hold the pixels against that truth: marker colours at the
 * stated positions, and the centre and length of a motion streak. Walk builds the settings they
 * all start from, and the colour thresholds in HasMarkerColour decide what counts as a marker
 * pixel.
 */
#include "tools/walkgen/walkway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace walkgen {
namespace {

WalkSettings Walk(int width, int height, MarkerColour colour = MarkerColour::Red, double shutter = 0.5)
{
    WalkSettings settings;
    settings.scene = Scene::Walkway;
    settings.width = width;
    settings.height = height;
    settings.amplitude = kFullAmplitude;
    settings.markerColour = colour;
    settings.shutter = shutter;
    // The pass length is worked out from the settings themselves, so this stays after the other
    // fields are filled in.
    settings.frames = WalkwayPassFrames(settings);
    return settings;
}

bool AnySeen(const FrameTruth& t)
{
    // The far heel is kept outside the seen array, so it has to be asked for separately.
    return std::any_of(t.seen.begin(), t.seen.end(), [](bool s) { return s; }) || t.farHeelSeen;
}

// The parameter is the camera number, 1 or 2.
class WalkwayPassTest : public ::testing::TestWithParam<int> {};

// An empty picture, the walker coming in from the side the camera faces them walking from,
// crossing in three to five seconds and leaving it empty again.
TEST_P(WalkwayPassTest, StartsEmptyCrossesAndLeavesTheWayItWalks)
{
    const int camera = GetParam();
    const WalkSettings settings = Walk(640, 360);
    const WalkScene scene(settings, camera);
    EXPECT_FALSE(AnySeen(scene.Truth(0)));
    EXPECT_FALSE(AnySeen(scene.Truth(settings.frames - 1)));
    // A firstSeen of -1 means no frame has shown a marker yet; it is set once, while lastSeen
    // moves on with every such frame.
    int firstSeen = -1, lastSeen = -1, allSeen = 0;
    for (int f = 0; f < settings.frames; ++f) {
        const FrameTruth t = scene.Truth(f);
        if (AnySeen(t)) {
            firstSeen = firstSeen < 0 ? f : firstSeen;
            lastSeen = f;
        }
        // The marker at index 0 is left out: a frame counts when all the others are seen at once.
        allSeen += std::all_of(t.seen.begin() + 1, t.seen.end(), [](bool s) { return s; }) ? 1 : 0;
    }
    // Frames become seconds here: first seen at 40 and last at 240 with 50 frames a second gives
    // 200 / 50 = 4 s, inside the limits below.
    const double crossing = static_cast<double>(lastSeen - firstSeen) / settings.fps;
    EXPECT_GT(firstSeen, 5);
    EXPECT_GT(crossing, 3.0);
    EXPECT_LT(crossing, 5.0);
    EXPECT_GT(allSeen, settings.fps * 2);
    const double entry = scene.Truth(firstSeen).markers[kHipMarker].x;
    const double exit = scene.Truth(lastSeen).markers[kHipMarker].x;
    // Camera 1 must see the hip move towards larger x, which is rightwards in the picture, and
    // camera 2 the opposite way.
    EXPECT_EQ(camera == 1 ? entry < exit : entry > exit, true) << entry << " → " << exit;
}

// The arm hides the hip marker for part of every cycle; the far heel marker shows past the
// near leg for part of it: neither always nor never.
TEST_P(WalkwayPassTest, TheArmCoversTheHipMarkerAndTheFarHeelShowsAtTimes)
{
    const WalkSettings settings = Walk(640, 360);
    const WalkScene scene(settings, GetParam());
    int inPicture = 0, hipCovered = 0, farHeelSeen = 0;
    for (int f = 0; f < settings.frames; ++f) {
        const FrameTruth t = scene.Truth(f);
        const PixelPoint hip = t.markers[kHipMarker];
        // Frames with the hip within 10 pixels of the left or right edge, or beyond it, are left
        // out, so that being outside the picture is not counted as being covered.
        if (hip.x < 10 || hip.x > settings.width - 10)
            continue;
        ++inPicture;
        hipCovered += t.seen[kHipMarker] ? 0 : 1;
        farHeelSeen += t.farHeelSeen ? 1 : 0;
    }
    // The limits are shares of the counted frames in integer arithmetic: with 200 of them the hip
    // must be covered in 21 to 119, and the far heel seen in 101 to 193.
    EXPECT_GT(hipCovered, inPicture / 10);
    EXPECT_LT(hipCovered, inPicture * 6 / 10);
    EXPECT_GT(farHeelSeen, inPicture / 2);
    EXPECT_LT(farHeelSeen, inPicture * 97 / 100);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, WalkwayPassTest, ::testing::Values(1, 2));

// Takes one pixel in blue, green, red order. Red and green need a lead of more than 60 over the
// stronger of the other two channels, which must itself stay dark: blue 40, green 30, red 200
// leads by 160 and passes as red, while any grey has no lead and fails. Bright asks only that the
// weakest channel is above 175.
bool HasMarkerColour(const std::uint8_t* p, MarkerColour colour)
{
    const int b = p[0], g = p[1], r = p[2];
    switch (colour) {
    case MarkerColour::Red: return r - std::max(b, g) > 60 && std::max(b, g) < 90;
    case MarkerColour::Green: return g - std::max(b, r) > 60 && std::max(b, r) < 110;
    case MarkerColour::Bright: return std::min({b, g, r}) > 175;
    }
    return false;
}

// The share of the pixels well inside a marker's disc that show the marker's colour.
double ColouredShare(const std::vector<std::uint8_t>& bgr, const WalkSettings& settings, PixelPoint centre, double radius)
{
    int coloured = 0, all = 0;
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius) + 1; ++y)
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius) + 1; ++x) {
            // The square around the centre is trimmed to a disc, and pixels outside the picture
            // are dropped before the buffer is indexed; they count neither as coloured nor in the
            // total.
            if (std::hypot(x - centre.x, y - centre.y) > radius || x < 0 || y < 0 || x >= settings.width || y >= settings.height)
                continue;
            ++all;
            coloured += HasMarkerColour(&bgr[(static_cast<std::size_t>(y) * settings.width + x) * 3], settings.markerColour) ? 1 : 0;
        }
    // A disc with no pixel in the picture gives 0 instead of a division by zero.
    return all > 0 ? static_cast<double>(coloured) / all : 0;
}

// What the truth calls seen shows in the picture in the marker's colour, and most of what it
// calls hidden inside the picture plainly does not; the red light and the extinguisher are red
// in every colour's room.
TEST(Walkway, SeenMarkersShowTheirColourAndHiddenOnesDoNot)
{
    for (const MarkerColour colour : {MarkerColour::Red, MarkerColour::Green, MarkerColour::Bright}) {
        // Shutter 0 keeps the discs sharp, so a seen marker fills its place with its own colour.
        const WalkSettings settings = Walk(960, 540, colour, 0);
        // The smaller ratio is 540 / 195 = 2.77, so the radius is 1.5 × 2.77 - 1.2, about 2.95
        // pixels; the 1.2 keeps the samples off the blended edge.
        const double inner = 1.5 * std::min(960 / 340.0, 540 / 195.0) - 1.2;
        for (int camera = 1; camera <= 2; ++camera) {
            const std::string what = "colour " + std::to_string(static_cast<int>(colour)) + " camera " + std::to_string(camera);
            const WalkScene scene(settings, camera);
            std::vector<std::uint8_t> bgr;
            scene.Render(0, bgr);
            int redInEmptyRoom = 0;
            for (std::size_t p = 0; p < bgr.size(); p += 3)
                redInEmptyRoom += HasMarkerColour(&bgr[p], MarkerColour::Red) ? 1 : 0;
            EXPECT_GT(redInEmptyRoom, 1000) << what;
            int seen = 0, hidden = 0, plainlyHidden = 0;
            for (int f = 0; f < settings.frames; f += 3) {
                const FrameTruth t = scene.Truth(f);
                if (t.flash)
                    continue;
                // The far heel goes into one extra slot at index kMarkerCount, so the loop below
                // treats it like the others; only its seen flag comes from elsewhere.
                std::array<PixelPoint, kMarkerCount + 1> markers;
                std::copy(t.markers.begin(), t.markers.end(), markers.begin());
                markers[kMarkerCount] = t.farHeel;
                scene.Render(f, bgr);
                for (int m = 0; m <= kMarkerCount; ++m) {
                    if (markers[m].x < 0 || markers[m].y < 0 || markers[m].x >= settings.width || markers[m].y >= settings.height)
                        continue;
                    const double share = ColouredShare(bgr, settings, markers[m], inner);
                    if (m < kMarkerCount ? t.seen[m] : t.farHeelSeen) {
                        ++seen;
                        EXPECT_GE(share, 0.8) << what << " frame " << f << " marker " << m;
                    } else {
                        // Hidden markers are only counted here, since something of a similar
                        // colour may lie over the spot; the verdict falls on the total after the
                        // loop.
                        ++hidden;
                        plainlyHidden += share < 0.5 ? 1 : 0;
                    }
                }
            }
            // These minimum counts keep the test from passing on a pass that offered hardly
            // anything to compare.
            EXPECT_GT(seen, 100) << what;
            EXPECT_GT(hidden, 10) << what;
            EXPECT_GT(plainlyHidden, hidden / 2) << what;
        }
    }
}

// An open shutter smears the swinging foot's marker along its path; the truth is the centre of
// the streak.
TEST(Walkway, TheShutterSmearsTheFastMarkerAroundItsTrueCentre)
{
    // The two scenes differ only in the shutter, 0.5 against 0, so the sharp one serves as the
    // measure for the smeared one.
    const WalkSettings blurred = Walk(1280, 720), sharp = Walk(1280, 720, MarkerColour::Red, 0);
    const WalkScene blurredScene(blurred, 1), sharpScene(sharp, 1);
    // The toes marker's fastest frame well inside the picture.
    int fastest = -1;
    double speed = 0;
    PixelPoint direction;
    for (int f = 1; f < blurred.frames; ++f) {
        const PixelPoint a = sharpScene.Truth(f - 1).markers[kToesMarker], b = sharpScene.Truth(f).markers[kToesMarker];
        const double step = std::hypot(b.x - a.x, b.y - a.y);
        // Within 400 pixels of the middle column, 640, the streak stays clear of the sides. As
        // speed starts at 0, a step accepted here is above 0 and can divide the direction into a
        // unit vector.
        if (std::abs(b.x - 640) < 400 && sharpScene.Truth(f).seen[kToesMarker] && step > speed) {
            speed = step;
            fastest = f;
            direction = {(b.x - a.x) / step, (b.y - a.y) / step};
        }
    }
    // Fatal on purpose: fastest is used as a frame number from here on.
    ASSERT_GE(fastest, 0);
    const double radius = 1.5 * std::min(1280 / 340.0, 720 / 195.0);
    // Weighted by how much redder than the shoe under it a pixel is, along the marker's path only.
    struct Streak {
        PixelPoint centre;
        double length = 0;
    };
    // Renders the fastest frame and returns the weighted centre and the length of the red streak
    // around the toes marker, measured along the direction found above.
    auto measure = [&](const WalkScene& scene) {
        std::vector<std::uint8_t> bgr;
        scene.Render(fastest, bgr);
        const FrameTruth t = scene.Truth(fastest);
        const PixelPoint c = t.markers[kToesMarker];
        const double reach = speed / 2 + 8;
        double sum = 0, lo = 1e9, hi = -1e9;
        Streak streak;
        for (int y = static_cast<int>(c.y - reach); y <= static_cast<int>(c.y + reach); ++y)
            for (int x = static_cast<int>(c.x - reach); x <= static_cast<int>(c.x + reach); ++x) {
                const double own = std::hypot(x - c.x, y - c.y);
                // A pixel nearer to another marker is taken as belonging to that one and left out,
                // so a neighbouring red disc cannot pull the centre aside.
                bool nearerAnother = std::hypot(x - t.farHeel.x, y - t.farHeel.y) < own;
                for (int m = 0; m < kToesMarker; ++m)
                    nearerAnother = nearerAnother || std::hypot(x - t.markers[m].x, y - t.markers[m].y) < own;
                if (nearerAnother)
                    continue;
                const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * 1280 + x) * 3];
                // Red must lead the stronger other channel by more than 55 to weigh anything: blue
                // 40, green 30, red 200 weighs 200 - 40 - 55 = 105.
                const double weight = std::max(0, p[2] - std::max(p[0], p[1]) - 55);
                // The cross product with the unit direction gives the distance from the path, the
                // dot product further down the position on it: for direction (1, 0) and offset (6,
                // 2) they are 2 and 6.
                const double across = std::abs((x - c.x) * direction.y - (y - c.y) * direction.x);
                if (p[1] > 90 || weight <= 0 || across > radius + 2)
                    continue;
                sum += weight;
                streak.centre.x += weight * x;
                streak.centre.y += weight * y;
                const double along = (x - c.x) * direction.x + (y - c.y) * direction.y;
                lo = std::min(lo, along);
                hi = std::max(hi, along);
            }
        streak.centre = {streak.centre.x / sum, streak.centre.y / sum};
        streak.length = hi - lo;
        return streak;
    };
    const Streak round = measure(sharpScene), smeared = measure(blurredScene);
    const PixelPoint truth = blurredScene.Truth(fastest).markers[kToesMarker];
    // The streak must outgrow the sharp disc by over a quarter of the step: for a step of 20
    // pixels, by more than 5.
    EXPECT_GT(smeared.length, round.length + speed / 4) << "frame " << fastest;
    EXPECT_LT(std::hypot(smeared.centre.x - truth.x, smeared.centre.y - truth.y), 1.5) << "frame " << fastest;
}

} // namespace
} // namespace walkgen
