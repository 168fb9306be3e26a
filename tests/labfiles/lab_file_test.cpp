#include "labfiles/lab_file.h"

#include "labfiles/c3d_file.h"
#include "labfiles/csv_file.h"
#include "labfiles/trc_file.h"

#include "jointtrack/writer.h"

#include "lab_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A file named .trc, .c3d or .csv is read as a lab file when it begins as that format does, a
// damaged or unreadable one included (its reader says what is wrong); one that begins
// otherwise is a joint-track file, as such names were read before lab files were.
TEST(LabFileChoice, AFileNamedAsALabFileThatBeginsOtherwiseIsAJointTrackFile)
{
    gait::test::TempDir dir;
    const labfiles::LabData walk = labfiles::test::SmallWalk();
    labfiles::LabData pixels = walk;
    pixels.unit = labfiles::LengthUnit::Pixels;
    ASSERT_TRUE(labfiles::WriteTrcFile(dir / "walk.trc", walk).ok());
    ASSERT_TRUE(labfiles::WriteC3dFile(dir / "walk.C3D", walk).ok());
    ASSERT_TRUE(labfiles::WriteCsvFile(dir / "walk.csv", pixels, {}).ok());
    std::ofstream(dir / "cut.trc", std::ios::binary) << "PathFileType\t4\t(X/Y/Z)";
    std::ofstream(dir / "cut.csv", std::ios::binary) << "frame,time [s],L_HIP x [px]\r\n1,";
    struct Marker {
        int x, y;
    };
    const std::string track = jointtrack::FormatJointTrack(std::vector<std::vector<Marker>>(3, {{100, 120}, {110, 200}, {120, 300}, {110, 310}, {140, 310}}));
    for (const char* name : {"track.trc", "track.c3d", "track.CSV", "track.skd", "empty.csv"})
        std::ofstream(dir / name, std::ios::binary) << (name[0] == 'e' ? "" : track);

    const struct {
        const char* name;
        bool lab;
    } cases[] = {
        {"walk.trc", true},   {"walk.C3D", true},   {"walk.csv", true},  {"cut.trc", true},
        {"cut.csv", true},    {"missing.c3d", true}, {"track.trc", false}, {"track.c3d", false},
        {"track.CSV", false}, {"track.skd", false}, {"empty.csv", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labfiles::ReadsAsLabFile(dir / c.name), c.lab) << c.name;
}

} // namespace
