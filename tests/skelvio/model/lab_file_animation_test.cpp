/*
 * Writes one made-up walk three ways, as an .skd text track in pixels and as TRC and C3D lab files
 * in metres, and loads them through CAnimation::LoadJointTracks. The pixel track gives the
 * reference steps, which the two lab files must reproduce bone by bone. A second test gives marker
 * names that make up no leg and checks that the load is refused with a message naming them.
 */
#include "skelvio/model/animation.h"
#include "skelvio/model/skeleton.h"

#include "labfiles/c3d_file.h"
#include "labfiles/trc_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace skelvio {
namespace {

// A walk in pixels: hip, knee, ankle, heel, toes of both legs, moving frame by frame.
common::Point3<double> Pixel(int frame, int slot)
{
    // Slots 0 to 4 are one leg and 5 to 9 the other, the same points shifted by 4 pixels in x.
    // Frame 1, slot 7 gives x = 320 + 12 + 4 = 336 and y = 371.
    const double swing = 6.0 * frame;
    const double xs[5] = {300, 310 + swing, 320 + 2 * swing, 305 + 2 * swing, 350 + 2 * swing};
    const double ys[5] = {140, 262, 371, 389, 392};
    return {xs[slot % 5] + (slot >= 5 ? 4 : 0), ys[slot % 5], 0};
}

float StepOf(const Keyframe& keyframe, int id)
{
    for (const KeyEntry& e : keyframe)
        if (e.id == id)
            return e.step;
    return 0;
}

constexpr const char* kNames[10] = {"L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES",
                                    "R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL", "R_TOES"};

TEST(LabFileAnimation, AWalkInLabMetresTurnsTheBonesAsTheSameWalkInPixels)
{
    gait::test::TempDir dir;
    constexpr int kFrames = 6, kHeight = 480;
    constexpr double kMetresPerPixel = 0.0025;
    std::ostringstream skd;
    skd << "25\r\n" << kFrames << "\r\n1\r\n\r\n";
    labfiles::LabData lab;
    lab.frameRate = 25;
    lab.markers.assign(std::begin(kNames), std::end(kNames));
    lab.frameCount = kFrames;
    for (int f = 0; f < kFrames; ++f)
        for (int s = 0; s < 10; ++s) {
            const auto p = Pixel(f, s);
            skd << p.x << ' ' << p.y << " 0 ";
            // Pixel y grows downwards and lab y upwards, so y is flipped about the height: a hip
            // at 140 becomes (480 - 140) * 0.0025 = 0.85 m. Both axes share one scale, which keeps
            // the angles between the bones. Samples go in frame by frame, in the order of the
            // marker names.
            lab.samples.push_back(common::Point3<double>{p.x * kMetresPerPixel, (kHeight - p.y) * kMetresPerPixel, 0});
        }
    // The unnamed stream closes at the end of this statement, so the track is complete on disk
    // before it is loaded.
    std::ofstream(dir / "walk.skd", std::ios::binary) << skd.str();
    ASSERT_TRUE(labfiles::WriteTrcFile(dir / "walk.trc", lab).ok());
    ASSERT_TRUE(labfiles::WriteC3dFile(dir / "walk.c3d", lab).ok());

    CAnimation pixels;
    ASSERT_TRUE(pixels.LoadJointTracks(dir / "walk.skd").ok());
    for (const char* name : {"walk.trc", "walk.c3d"}) {
        CAnimation metres;
        const common::Status status = metres.LoadJointTracks(dir / name);
        ASSERT_TRUE(status.ok()) << status.message;
        EXPECT_EQ(metres.fps, 25u);
        ASSERT_EQ(metres.keyframes.size(), pixels.keyframes.size()) << name;
        // The same turns, bone by bone; a bone left out of a keyframe turns by 0.
        for (std::size_t k = 0; k < pixels.keyframes.size(); ++k)
            for (int id = kFirstAnimatedBone; id <= kLastAnimatedBone; ++id)
                EXPECT_NEAR(StepOf(metres.keyframes[k], id), StepOf(pixels.keyframes[k], id), 1e-2)
                    << name << " keyframe " << k << " bone " << id;
    }
}

TEST(LabFileAnimation, UnknownMarkersAreRefusedWithWhatWasFound)
{
    gait::test::TempDir dir;
    labfiles::LabData lab;
    lab.frameRate = 25;
    lab.markers = {"LASI", "L_KNEE"};
    lab.frameCount = 1;
    lab.samples = {common::Point3<double>{}, common::Point3<double>{}};
    ASSERT_TRUE(labfiles::WriteTrcFile(dir / "other.trc", lab).ok());
    CAnimation animation;
    const common::Status status = animation.LoadJointTracks(dir / "other.trc");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message.find("no preset finds a whole leg"), std::string::npos) << status.message;
    EXPECT_NE(status.message.find("the file names LASI, L_KNEE"), std::string::npos) << status.message;
    EXPECT_TRUE(animation.keyframes.empty());
}

} // namespace
} // namespace skelvio
