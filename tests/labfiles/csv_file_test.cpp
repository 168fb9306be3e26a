/*
 * Checks the marker CSV in both directions, starting from one small pixel track with a gap in it.
 * The writer's text is compared literally, then read back through a file and from memory, and
 * finally cut at each possible length to see what the reader accepts. Which columns are present
 * decides the unit: the metre columns are added beside the pixel ones when a calibration is given,
 * and the reader then prefers them.
 */
#include "labfiles/csv_file.h"

#include "lab_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using labfiles::Calibration;
using labfiles::LabData;

// Three frames of two markers in image coordinates, y counting down from the top row.
LabData PixelTrack()
{
    LabData data;
    data.frameRate = 25;
    data.unit = labfiles::LengthUnit::Pixels;
    data.markers = {"L_HIP", "L_TOES"};
    data.frameCount = 3;
    // Samples lie frame by frame with the markers in order inside a frame: the gap at index 3 = 1
    // × 2 + 1 is frame 1, marker 1.
    data.samples = {common::Point3<double>{100, 380}, common::Point3<double>{150, 470}, common::Point3<double>{102, 381}, std::nullopt, common::Point3<double>{104, 382}, common::Point3<double>{154, 472}};
    return data;
}

TEST(CsvWriter, WritesPixelsAndMetresWithUnitsInTheHeaderAndGapsEmpty)
{
    const auto calibration = Calibration::FromLine({0, 0, 300, 400, 1.0}).value;  // 500 px = 1 m
    // One pixel is 0.002 m, so a y of 380 becomes (480 − 380) × 0.002 = 0.2. firstFrame shifts
    // only the frame numbers, which begin at 40 here; the time still begins at 0 and grows by 1 /
    // 25 s.
    const std::string metres = labfiles::FormatCsv(PixelTrack(), {.firstFrame = 40, .calibration = calibration, .imageHeight = 480});
    EXPECT_EQ(metres,
              "frame,time [s],L_HIP x [px],L_HIP y [px],L_TOES x [px],L_TOES y [px],"
              "L_HIP X [m],L_HIP Y [m],L_TOES X [m],L_TOES Y [m]\r\n"
              "40,0.000000,100.000,380.000,150.000,470.000,0.200000,0.200000,0.300000,0.020000\r\n"
              "41,0.040000,102.000,381.000,,,0.204000,0.198000,,\r\n"
              "42,0.080000,104.000,382.000,154.000,472.000,0.208000,0.196000,0.308000,0.016000\r\n");

    const std::string pixels = labfiles::FormatCsv(PixelTrack(), {});
    EXPECT_EQ(pixels.substr(0, pixels.find('\r')), "frame,time [s],L_HIP x [px],L_HIP y [px],L_TOES x [px],L_TOES y [px]");
    // The 54 characters are the first row with its line end (44) and the first two cells of the
    // next (10). Without options the frame numbers begin at 0.
    EXPECT_EQ(pixels.substr(pixels.find('\n') + 1, 54), "0,0.000000,100.000,380.000,150.000,470.000\r\n1,0.040000");
}

TEST(CsvFile, ReadsMetresWhenCalibratedAndPixelsOtherwise)
{
    gait::test::TempDir dir;
    const auto calibration = Calibration::FromLine({0, 0, 300, 400, 1.0}).value;
    ASSERT_TRUE(labfiles::WriteCsvFile(dir / "m.csv", PixelTrack(), {.calibration = calibration, .imageHeight = 480}).ok());
    const auto metres = labfiles::ReadCsvFile(dir / "m.csv");
    ASSERT_TRUE(metres.value) << metres.status.message;
    EXPECT_EQ(metres.value->unit, labfiles::LengthUnit::Metres);
    EXPECT_EQ(metres.value->markers, PixelTrack().markers);
    // The file has no cell for the rate, only the time column with its steps of 0.04 s.
    EXPECT_DOUBLE_EQ(metres.value->frameRate, 25);
    EXPECT_FALSE(metres.value->At(1, 1));
    // 154 × 0.002 = 0.308 and (480 − 472) × 0.002 = 0.016, both written with six decimals.
    EXPECT_NEAR(metres.value->At(2, 1)->x, 0.308, 1e-9);
    EXPECT_NEAR(metres.value->At(2, 1)->y, 0.016, 1e-9);

    const auto pixels = labfiles::ParseCsv(labfiles::FormatCsv(PixelTrack(), {}), "px.csv");
    ASSERT_TRUE(pixels.value) << pixels.status.message;
    EXPECT_EQ(pixels.value->unit, labfiles::LengthUnit::Pixels);
    EXPECT_EQ(pixels.value->samples, PixelTrack().samples);
}

TEST(CsvReader, RefusesDamagedFiles)
{
    const std::string good = labfiles::FormatCsv(PixelTrack(), {});
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"not ours", "a,b\r\n", "line 1: not a marker CSV"},
        {"short row", "frame,time [s],A x [px],A y [px]\r\n0,0,1\r\n", "line 2: the row has 3 cells"},
        {"text in a cell", "frame,time [s],A x [px],A y [px]\r\n0,0,1,y\r\n", "line 2: the coordinates of marker A"},
        {"x without y", "frame,time [s],A x [px]\r\n", "line 1: the marker A has an x [px] column and no y [px] column"},
    };
    for (const auto& c : cases) {
        const auto outcome = labfiles::ParseCsv(c.text, "bad.csv");
        EXPECT_FALSE(outcome.value) << c.name;
        EXPECT_NE(outcome.status.message.find("bad.csv: " + std::string(c.says)), std::string::npos) << c.name << ": " << outcome.status.message;
    }
    // A CSV carries no frame count: a cut is refused unless it falls at a line end, which
    // leaves exactly the whole rows before it.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const auto outcome = labfiles::ParseCsv(good.substr(0, size), "cut.csv");
        // Size 0 has to be tested first, as good[size - 1] would otherwise index before the text.
        if (size == 0 || good[size - 1] != '\n') {
            ASSERT_FALSE(outcome.value) << "cut at " << size;
            continue;
        }
        ASSERT_TRUE(outcome.value) << outcome.status.message;
        // The header's line end is counted too and taken off again, so a cut right after the
        // header must be read as a file of 0 frames.
        const std::size_t rows = static_cast<std::size_t>(std::count(good.begin(), good.begin() + static_cast<long>(size), '\n')) - 1;
        ASSERT_EQ(outcome.value->frameCount, rows);
        EXPECT_TRUE(std::equal(outcome.value->samples.begin(), outcome.value->samples.end(), PixelTrack().samples.begin()));
    }
}

} // namespace
