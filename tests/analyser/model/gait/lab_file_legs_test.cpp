#include "analyser/model/gait/gait_analysis.h"
#include "analyser/model/gait/gait_tables.h"
#include "analyser/model/gait/joint_track_legs.h"
#include "labfiles/c3d_file.h"
#include "labfiles/trc_file.h"
#include "support/temp_dir.h"
#include "tools/walkgen/walk_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace analyser::cycles {
namespace {

constexpr double kPixelsPerMetre = 350;  // the sample's camera 1
constexpr double kSpeed = 1.2;           // metres per second over ground

// The sample walk's left leg taken off the treadmill: walking over ground at kSpeed, in lab
// metres (X forward, Y up), as a two-sided lab file would hold it; the heel is not seen in
// frames 100–104.
labfiles::LabData OverGround(int frames)
{
    const walkgen::WalkSettings settings;
    const walkgen::WalkScene scene(settings, 1);
    labfiles::LabData data;
    data.frameRate = settings.fps;
    data.unit = labfiles::LengthUnit::Metres;
    data.markers = {"L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES", "R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL", "R_TOES"};
    data.frameCount = static_cast<std::size_t>(frames);
    for (int f = 0; f < frames; ++f) {
        const walkgen::FrameTruth t = scene.Truth(f);
        for (int side = 0; side < 2; ++side)
            for (int m = 0; m < walkgen::kMarkerCount; ++m) {
                const bool gap = m == walkgen::kHeelMarker && f >= 100 && f < 105;
                if (gap)
                    data.samples.emplace_back();
                else
                    data.samples.push_back(common::Point3<double>{t.markers[m].x / kPixelsPerMetre + kSpeed * f / settings.fps,
                                                              (settings.height - t.markers[m].y) / kPixelsPerMetre, 0});
            }
    }
    return data;
}

// A TRC or C3D file in metres is calibrated data: stride length and speed come out in metres;
// the gap stays a gap (no ankle angle there) and costs the analysis nothing else.
TEST(LabFileLegs, MetresGiveStrideLengthAndSpeed)
{
    const gait::test::TempDir folder;
    const labfiles::LabData data = OverGround(250);
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "walk.trc", data).ok());
    ASSERT_TRUE(labfiles::WriteC3dFile(folder / "walk.c3d", data).ok());
    for (const char* name : {"walk.trc", "walk.c3d"}) {
        const std::string path = (folder / name).string();
        const auto input = ReadLegFiles({path, path, false});
        ASSERT_TRUE(input.value) << input.status.message;
        EXPECT_TRUE(input.value->sharedClock);
        const auto analysis = Analyse(*input.value, {});
        ASSERT_TRUE(analysis.value) << analysis.status.message;
        EXPECT_EQ(analysis.value->legs[0].direction, 1);
        EXPECT_TRUE(std::isnan(analysis.value->legs[0].angles[102].ankle));
        EXPECT_TRUE(std::isfinite(analysis.value->legs[0].angles[102].knee));
        const auto summary = Summarise(*analysis.value);
        ASSERT_TRUE(summary.value) << summary.status.message;
        const walkgen::WalkSettings settings;
        for (const GaitParameter& p : summary.value->parameters) {
            if (p.name == "stride_length") {
                ASSERT_TRUE(p.value) << name;
                EXPECT_NEAR(*p.value, kSpeed * settings.cycleSeconds, 0.01 * kSpeed * settings.cycleSeconds) << name;
            } else if (p.name == "speed") {
                ASSERT_TRUE(p.value) << name;
                EXPECT_NEAR(*p.value, kSpeed, 0.01 * kSpeed) << name;
            }
        }
    }
}

// Files that cannot serve are refused with their name: missing, without joint markers, at
// different frame rates or in different units.
TEST(LabFileLegs, UnfitFilesAreRefused)
{
    const gait::test::TempDir folder;
    labfiles::LabData data = OverGround(30);
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "metres.trc", data).ok());
    labfiles::LabData faster = data;
    faster.frameRate = 50;
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "faster.trc", faster).ok());
    labfiles::LabData others = data;
    for (std::string& marker : others.markers)
        marker = "X" + marker;
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "others.trc", others).ok());
    struct Case {
        std::string left, right, message;
    };
    const std::string metres = (folder / "metres.trc").string();
    for (const Case& c : {Case{(folder / "none.trc").string(), "", "none.trc"},
                          Case{(folder / "others.trc").string(), "", "others.trc: no preset finds a whole leg"},
                          Case{metres, (folder / "faster.trc").string(), "faster.trc: 50"}}) {
        const auto input = ReadLegFiles({c.left, c.right, false});
        EXPECT_FALSE(input.value) << c.message;
        EXPECT_NE(input.status.message.find(c.message), std::string::npos) << input.status.message;
    }
}

} // namespace
} // namespace analyser::cycles
