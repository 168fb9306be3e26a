#include "tools/walkgen/walk_scene.h"

#include "support/temp_dir.h"
#include "tools/walkgen/gait_event_truth.h"
#include "tools/walkgen/truth_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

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

std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t size, std::uint64_t hash = 1469598103934665603ull)
{
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

std::uint64_t FileHash(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Fnv1a(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The shipped sample and the lab scenes are made from these pictures and this truth; new
// scenes and options must leave them alone to the byte.
TEST(WalkScene, ExistingScenesStayByteForByte)
{
    struct Pinned {
        Scene scene;
        double amplitude;
        int camera;
        std::uint64_t pictures, truth, events;
    };
    gait::test::TempDir folder;
    const double sample = WalkSettings().amplitude;
    for (const Pinned& pin :
         {Pinned{Scene::Plain, sample, 1, 0xce959690a46d8982ull, 0x475c2cb16de00fe4ull, 0x94544dbd827b7587ull},
          Pinned{Scene::Plain, sample, 2, 0x105075cc3e1b2889ull, 0x75aa36584744e6f0ull, 0x62028c5831e8a6aaull},
          Pinned{Scene::Plain, kFullAmplitude, 1, 0xb4ec4c42e61aba0bull, 0x3ef62007cb3bcba7ull, 0x94544dbd827b7587ull},
          Pinned{Scene::Plain, kFullAmplitude, 2, 0xa2b04539782f41f2ull, 0xf5c17e0d5b06d6d7ull, 0x62028c5831e8a6aaull},
          Pinned{Scene::Lab, sample, 1, 0xb197bc56e4400a77ull, 0x475c2cb16de00fe4ull, 0x94544dbd827b7587ull},
          Pinned{Scene::Lab, sample, 2, 0x6d68fb5051199238ull, 0x75aa36584744e6f0ull, 0x62028c5831e8a6aaull},
          Pinned{Scene::Lab, kFullAmplitude, 1, 0xa41088b2d47f12eaull, 0x3ef62007cb3bcba7ull, 0x94544dbd827b7587ull},
          Pinned{Scene::Lab, kFullAmplitude, 2, 0xbb149ace5fdbab08ull, 0xf5c17e0d5b06d6d7ull, 0x62028c5831e8a6aaull}}) {
        WalkSettings settings;
        settings.scene = pin.scene;
        settings.amplitude = pin.amplitude;
        const WalkScene scene(settings, pin.camera);
        std::uint64_t pictures = Fnv1a(nullptr, 0);
        std::vector<std::uint8_t> bgr;
        for (int f : {0, 13, 33, 40, 249}) {
            scene.Render(f, bgr);
            pictures = Fnv1a(bgr.data(), bgr.size(), pictures);
        }
        const std::string what = "scene " + std::to_string(static_cast<int>(pin.scene)) + " amplitude "
            + std::to_string(pin.amplitude) + " camera " + std::to_string(pin.camera);
        EXPECT_EQ(pictures, pin.pictures) << what;
        const std::filesystem::path csv = folder.path() / "truth.csv", events = folder.path() / "events.csv";
        ASSERT_EQ(WriteTruthCsv(scene, settings.frames, csv), "");
        EXPECT_EQ(FileHash(csv), pin.truth) << what;
        ASSERT_EQ(WriteEventTruthCsv(settings, pin.camera, events), "");
        EXPECT_EQ(FileHash(events), pin.events) << what;
    }
}

WalkSettings LabFullWalk()
{
    WalkSettings settings;
    settings.scene = Scene::Lab;
    settings.amplitude = kFullAmplitude;
    return settings;
}

class LabWalkTest : public ::testing::TestWithParam<int> {};

// The full stride is what makes heel and toes hard to tell apart by height: each is the lower
// one for a good part of the cycle. The markers still never touch.
TEST_P(LabWalkTest, HeelAndToesTradeHeightsAndMarkersStayApart)
{
    const WalkSettings settings = LabFullWalk();
    const WalkScene scene(settings, GetParam());
    int heelLower = 0;
    for (int f = 0; f < settings.frames; ++f) {
        const FrameTruth t = scene.Truth(f);
        heelLower += t.markers[kHeelMarker].y > t.markers[kToesMarker].y ? 1 : 0;
        for (int a = 0; a < kMarkerCount; ++a)
            for (int b = a + 1; b < kMarkerCount; ++b)
                EXPECT_GT(std::hypot(t.markers[a].x - t.markers[b].x, t.markers[a].y - t.markers[b].y), 16.0)
                    << "frame " << f;
    }
    EXPECT_GT(heelLower, settings.frames / 20);
    EXPECT_LT(heelLower, settings.frames * 19 / 20);
}

// Most of the lab picture is redder than green, so red > green alone finds one huge blob; the
// markers stand out only by how much red exceeds both other channels: inside a marker by far
// more than anywhere off the markers, in dim and bright light and during the flash.
TEST_P(LabWalkTest, EverythingIsRedderThanGreenButTheMarkersStandOutByTheirRedExcess)
{
    const WalkSettings settings = LabFullWalk();
    const WalkScene scene(settings, GetParam());
    std::vector<std::uint8_t> bgr;
    for (int f : {0, 17, settings.flashRealFrame - settings.offsetFrames, settings.flashRealFrame}) {
        scene.Render(f, bgr);
        const FrameTruth t = scene.Truth(f);
        int redder = 0, insideLeast = 255, outsideMost = -255;
        for (int y = 0; y < settings.height; ++y)
            for (int x = 0; x < settings.width; ++x) {
                const std::uint8_t* p = &bgr[(static_cast<std::size_t>(y) * settings.width + x) * 3];
                redder += p[2] > p[1] ? 1 : 0;
                const int excess = p[2] - std::max(p[0], p[1]);
                double nearest = 1e9;
                for (const PixelPoint& m : t.markers)
                    nearest = std::min(nearest, std::hypot(x - m.x, y - m.y));
                if (nearest <= 3.5)
                    insideLeast = std::min(insideLeast, excess);
                else if (nearest > 6.5)
                    outsideMost = std::max(outsideMost, excess);
            }
        EXPECT_GT(redder, settings.width * settings.height * 2 / 3) << "frame " << f;
        EXPECT_GT(outsideMost, 60) << "frame " << f;
        EXPECT_GT(insideLeast, outsideMost + 30) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(BothCameras, LabWalkTest, ::testing::Values(1, 2));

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
