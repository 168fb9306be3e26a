#include "tools/walkgen/walk_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace walkgen {
namespace {

class WalkSceneTest : public ::testing::TestWithParam<int> {};

// Markora hands markers on in the order their blobs are first met from the top, so the
// sample is only useful if hip, knee, ankle, heel and toes stay in that order all the time,
// and far enough apart that no two blobs touch.
TEST_P(WalkSceneTest, MarkersKeepTopToBottomOrderAndStayApart)
{
    const WalkSettings settings;
    const WalkScene scene(settings, GetParam());
    for (int f = 0; f < settings.frames; ++f) {
        const FrameTruth t = scene.Truth(f);
        for (int m = 0; m + 1 < kMarkerCount; ++m)
            EXPECT_LT(std::lround(t.markers[m].y), std::lround(t.markers[m + 1].y)) << "frame " << f << " marker " << m;
        for (int a = 0; a < kMarkerCount; ++a)
            for (int b = a + 1; b < kMarkerCount; ++b)
                EXPECT_GT(std::hypot(t.markers[a].x - t.markers[b].x, t.markers[a].y - t.markers[b].y), 16.0)
                    << "frame " << f;
    }
}

// Only marker pixels are redder than green: the background, the figure and the noise never
// are, with or without the flash.
TEST_P(WalkSceneTest, OnlyMarkerPixelsAreRedderThanGreen)
{
    const WalkSettings settings;
    const WalkScene scene(settings, GetParam());
    std::vector<std::uint8_t> bgr;
    for (int f : {0, 13, settings.flashRealFrame - settings.offsetFrames, settings.flashRealFrame}) {
        scene.Render(f, bgr);
        const FrameTruth t = scene.Truth(f);
        for (int y = 0; y < settings.height; ++y)
            for (int x = 0; x < settings.width; ++x) {
                const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * settings.width + x) * 3];
                if (p[2] <= p[1])
                    continue;
                bool onMarker = false;
                for (const PixelPoint& m : t.markers)
                    onMarker = onMarker || std::hypot(x - m.x, y - m.y) <= 5.0;
                ASSERT_TRUE(onMarker) << "frame " << f << " pixel " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(BothCameras, WalkSceneTest, ::testing::Values(1, 2));

TEST(WalkScene, BothRecordingsSeeTheFlashAtTheSameRealMoment)
{
    const WalkSettings settings;
    const WalkScene one(settings, 1), two(settings, 2);
    const int first1 = settings.flashRealFrame, first2 = settings.flashRealFrame - settings.offsetFrames;
    EXPECT_FALSE(one.Truth(first1 - 1).flash);
    EXPECT_TRUE(one.Truth(first1).flash);
    EXPECT_FALSE(two.Truth(first2 - 1).flash);
    EXPECT_TRUE(two.Truth(first2).flash);
    EXPECT_EQ(one.Truth(first1).realFrame, two.Truth(first2).realFrame);
}

} // namespace
} // namespace walkgen
