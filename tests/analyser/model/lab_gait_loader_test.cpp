/*
 * Writes small motion-lab files with the labfiles writers and loads them through the same
 * LoadGaitFile that reads joint-track files. The tests follow marker names to joint slots, the
 * length unit to the axis labels, and gaps and unusable marker sets to the status message. As
 * before, a load fills the upper and lower lists together or leaves both alone.
 */
#include "analyser/model/lab_gait_loader.h"

#include "labfiles/csv_file.h"
#include "labfiles/trc_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace analyser {
namespace {

class LabGaitLoaderTest : public ::testing::Test {
protected:
    LoadResult Load(const std::filesystem::path& path)
    {
        return LoadGaitFile(path.string(), upper, lower, upperRecords, lowerRecords);
    }
    static labfiles::LabData Walk(std::vector<std::string> markers)
    {
        labfiles::LabData lab;
        lab.frameRate = 50;
        lab.markers = std::move(markers);
        lab.frameCount = 4;
        // Samples are stored frame by frame, with the markers in name order inside each frame. The
        // height 5 - m depends only on the marker, so a height read back tells which marker filled
        // a slot.
        for (std::size_t f = 0; f < 4; ++f)
            for (std::size_t m = 0; m < lab.markers.size(); ++m)
                lab.samples.push_back(common::Point3<double>{0.1 * double(f) + 0.1 * double(m), 5.0 - double(m), 0.01 * double(m)});
        return lab;
    }

    gait::test::TempDir dir;
    GraphPanel upper = GraphPanel::Upper(), lower = GraphPanel::Lower();
    std::vector<GaitRecord> upperRecords, lowerRecords;
};

// R_TOES comes first although it belongs in slot 9, so mapping by position instead of by name
// would fail.
const std::vector<std::string> kTen = {"R_TOES", "L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES",
                                       "R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL"};

TEST_F(LabGaitLoaderTest, TrcJointsGoToTheirSlotsInMetres)
{
    labfiles::LabData walk = Walk(kTen);
    // Marker 3 has height 5 - 3 = 2 in every frame, so joining frames 1 and 3 across the gap must
    // give 2.0 again.
    walk.At(2, 3).reset();  // L_ANKLE of frame 2: a gap between 1.0 + 3 at frames 1 and 3
    ASSERT_TRUE(labfiles::WriteTrcFile(dir / "walk.trc", walk).ok());
    const LoadResult loaded = Load(dir / "walk.trc");
    ASSERT_TRUE(loaded.added) << loaded.status.message;
    // Filling a gap does not stop the load, but the message reports how many samples were
    // affected.
    EXPECT_NE(loaded.status.message.find("1 joint samples were gaps"), std::string::npos) << loaded.status.message;
    const GaitRecord& y = upperRecords.at(0);
    EXPECT_EQ(y.FramesPerSecond(), 50);
    EXPECT_TRUE(y.InMetres());
    ASSERT_EQ(y.FrameCount(), 4u);
    EXPECT_DOUBLE_EQ(y.JointSample(0, 1), 4.0);  // L_HIP is the file's second marker
    EXPECT_DOUBLE_EQ(y.JointSample(9, 1), 5.0);  // R_TOES its first
    EXPECT_DOUBLE_EQ(y.JointSample(2, 2), 2.0);  // the gap, joined
    EXPECT_NEAR(lowerRecords.at(0).JointSample(9, 0), 0.0, 1e-9);
    EXPECT_EQ(upperRecords.size(), lowerRecords.size());

    // The labels follow the records passed in: metres for this list, and back to pixels for an
    // empty one.
    ShowLengthUnit(upper, lower, upperRecords);
    EXPECT_EQ(upper.ValueAxisLabel(), "x axis [m]");
    EXPECT_EQ(lower.ValueAxisLabel(), "z axis [m]");
    ShowLengthUnit(upper, lower, {});
    EXPECT_EQ(upper.ValueAxisLabel(), "x axis [px]");
}

TEST_F(LabGaitLoaderTest, OneSidedCsvFillsBothLegsInPixels)
{
    labfiles::LabData pixels = Walk({"R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL", "R_TOES"});
    // Without this the walk would keep the unit that the TRC test sees as metres.
    pixels.unit = labfiles::LengthUnit::Pixels;
    ASSERT_TRUE(labfiles::WriteCsvFile(dir / "markora2.csv", pixels, {}).ok());
    const LoadResult loaded = Load(dir / "markora2.csv");
    ASSERT_TRUE(loaded.added) << loaded.status.message;
    EXPECT_TRUE(loaded.status.ok());
    const GaitRecord& y = upperRecords.at(0);
    EXPECT_FALSE(y.InMetres());
    EXPECT_EQ(y.FramesPerSecond(), 50);
    // R_TOES is marker 4, at height 5 - 4 = 1. With no left leg in the file it fills slot 4 as
    // well as slot 9.
    EXPECT_DOUBLE_EQ(y.JointSample(4, 3), 1.0);
    EXPECT_DOUBLE_EQ(y.JointSample(9, 3), 1.0);
    ShowLengthUnit(upper, lower, upperRecords);
    EXPECT_EQ(upper.ValueAxisLabel(), "x axis [px]");
}

TEST_F(LabGaitLoaderTest, RefusesWhatItCannotMapAndAddsNothing)
{
    // Three ways to lack a whole leg: names that fit no preset, a leg that ends at the knee, and
    // no names at all. The message quotes the names found, so the user can see what the file
    // offers.
    const struct {
        std::vector<std::string> markers;
        const char* says;
    } cases[] = {
        {{"L_HIP", "LASI", "RASI"}, "no preset finds a whole leg (hip, knee, ankle, heel and toes) among the markers"},
        {{"L_HIP", "L_KNEE"}, "the file names L_HIP, L_KNEE"},
        {{}, "the file names no markers"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(labfiles::WriteTrcFile(dir / "bad.trc", Walk(c.markers)).ok());
        const LoadResult loaded = Load(dir / "bad.trc");
        EXPECT_FALSE(loaded.added);
        EXPECT_NE(loaded.status.message.find(c.says), std::string::npos) << loaded.status.message;
        EXPECT_NE(loaded.status.message.find("bad.trc"), std::string::npos);
    }
    // A few bytes under a .c3d name: neither the lab reader nor the joint-track reader can make a
    // gait of them.
    std::ofstream(dir / "cut.c3d") << "short";
    EXPECT_FALSE(Load(dir / "cut.c3d").added);
    EXPECT_TRUE(upperRecords.empty());
    EXPECT_TRUE(lowerRecords.empty());
}

} // namespace
} // namespace analyser
