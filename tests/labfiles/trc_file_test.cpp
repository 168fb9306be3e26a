#include "labfiles/trc_file.h"

#include "common/file_io.h"

#include "lab_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using labfiles::LabData;
using labfiles::test::SmallWalk;

TEST(TrcWriter, WritesTheFiveHeaderLinesAndTabSeparatedRowsWithGapsEmpty)
{
    const std::string text = labfiles::FormatTrc(SmallWalk(3, {"L_HIP", "L_KNEE"}), "walk.trc");
    const std::string expected =
        "PathFileType\t4\t(X/Y/Z)\twalk.trc\r\n"
        "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\tOrigDataRate\tOrigDataStartFrame\tOrigNumFrames\r\n"
        "25\t25\t3\t2\tm\t25\t1\t3\r\n"
        "Frame#\tTime\tL_HIP\t\t\tL_KNEE\r\n"
        "\t\tX1\tY1\tZ1\tX2\tY2\tZ2\r\n"
        "1\t0.000000\t0.000000\t1.000000\t0.000000\t0.500000\t0.800000\t0.000000\r\n"
        "2\t0.040000\t0.123456\t1.000001\t0.000000\t0.623456\t0.800001\t0.000000\r\n"
        "3\t0.080000\t0.246912\t1.000002\t0.000000\t\t\t\r\n";
    EXPECT_EQ(text, expected);
}

TEST(TrcFile, RoundTripsToAMicrometreAndReadsMillimetres)
{
    gait::test::TempDir dir;
    const LabData walk = SmallWalk(12);
    ASSERT_TRUE(labfiles::WriteTrcFile(dir / "walk.trc", walk).ok());
    const auto back = labfiles::ReadTrcFile(dir / "walk.trc");
    ASSERT_TRUE(back.value) << back.status.message;
    EXPECT_EQ(back.value->markers, walk.markers);
    EXPECT_EQ(back.value->frameRate, 25);
    ASSERT_EQ(back.value->frameCount, 12u);
    for (std::size_t i = 0; i < walk.samples.size(); ++i) {
        ASSERT_EQ(back.value->samples[i].has_value(), walk.samples[i].has_value()) << i;
        if (walk.samples[i]) {
            EXPECT_NEAR(back.value->samples[i]->x, walk.samples[i]->x, 1e-6);
            EXPECT_NEAR(back.value->samples[i]->y, walk.samples[i]->y, 1e-6);
            EXPECT_NEAR(back.value->samples[i]->z, walk.samples[i]->z, 1e-6);
        }
    }

    // Another producer: LF line ends, millimetres, a blank line before the rows, trailing tabs.
    const auto mm = labfiles::ParseTrc("PathFileType\t4\t(X/Y/Z)\tx.trc\n"
                                       "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\n"
                                       "100.00\t100.00\t1\t1\tmm\n"
                                       "Frame#\tTime\tR_TOES\t\t\t\n"
                                       "\t\tX1\tY1\tZ1\t\n"
                                       "\n"
                                       "1\t0\t1500\t-20.5\t3\t\n",
                                       "mm.trc");
    ASSERT_TRUE(mm.value) << mm.status.message;
    EXPECT_EQ(mm.value->frameRate, 100);
    EXPECT_EQ(*mm.value->At(0, 0), (common::Point3<double>{1.5, -0.0205, 0.003}));
}

TEST(TrcReader, RefusesDamagedFilesWithTheFileAndLine)
{
    const std::string good = labfiles::FormatTrc(SmallWalk(2, {"L_HIP"}), "g.trc");
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"frames claimed beyond the rows", replaced("\t2\t1\tm", "\t2000000000\t1\tm"), "says 2000000000 frames, the file holds 2"},
        {"more markers than names", replaced("\t1\tm\t", "\t3\tm\t"), "line 4: NumMarkers says 3"},
        {"labels without data", replaced("0.000000\t0.000000\t1.000000\t0.000000", "0.000000"), "line 6: the row has 2 cells"},
        {"a coordinate that is not a number", replaced("1.000000", "1.0x"), "line 6: the coordinates of marker L_HIP"},
        {"half a gap", replaced("\t1.000000\t", "\t\t"), "line 6"},
        {"unknown units", replaced("\tm\t", "\tinch\t"), "Units \"inch\""},
        {"no rate", replaced("DataRate", "Rate"), "line 3: the header needs"},
        {"not TRC", "Frame#\tTime\r\n", "line 1: not a TRC file"},
    };
    for (const auto& c : cases) {
        const auto outcome = labfiles::ParseTrc(c.text, "bad.trc");
        EXPECT_FALSE(outcome.value) << c.name;
        EXPECT_NE(outcome.status.message.find("bad.trc: line "), std::string::npos) << c.name << ": " << outcome.status.message;
        EXPECT_NE(outcome.status.message.find(c.says), std::string::npos) << c.name << ": " << outcome.status.message;
    }
    for (std::size_t size = 0; size < good.size(); ++size)
        ASSERT_FALSE(labfiles::ParseTrc(good.substr(0, size), "cut.trc").value) << "cut at " << size;
}

} // namespace

namespace {

// Long files are parsed a chunk of lines per core: the rows, their order and the line of a
// damage come out as from one pass.
TEST(TrcReader, ALongFileReadsWholeAndNamesTheLineOfADamageDeepInside)
{
    const labfiles::LabData walk = labfiles::test::SmallWalk(60000);
    const std::string text = labfiles::FormatTrc(walk, "long.trc");
    ASSERT_GT(text.size(), 4u << 20);
    const auto read = labfiles::ParseTrc(text, "long.trc");
    ASSERT_TRUE(read.value) << read.status.message;
    ASSERT_EQ(read.value->samples.size(), walk.samples.size());
    for (std::size_t i = 0; i < walk.samples.size(); i += 997) {
        ASSERT_EQ(read.value->samples[i].has_value(), walk.samples[i].has_value()) << i;
        if (walk.samples[i])
            ASSERT_NEAR(read.value->samples[i]->x, walk.samples[i]->x, 1e-6) << i;
    }

    for (const std::size_t frame : {1u, 31234u, 59999u, 60000u}) {
        std::string damaged = text;
        std::size_t at = 0;
        for (std::size_t line = 0; line < 5 + frame - 1; ++line)
            at = damaged.find('\n', at) + 1;
        damaged.insert(damaged.find('\t', at) + 1, "x");  // the time cell of that frame's row
        const auto outcome = labfiles::ParseTrc(damaged, "long.trc");
        EXPECT_FALSE(outcome.value);
        EXPECT_NE(outcome.status.message.find("long.trc: line " + std::to_string(5 + frame) + ": Frame# and Time"), std::string::npos)
            << outcome.status.message;
    }
}

} // namespace

namespace {

// A long file is read a piece at a time: it gives exactly what parsing its whole text gives,
// rows across the pieces' borders included, and a damaged one the same message.
TEST(TrcReader, ALongFileReadInPiecesGivesWhatItsTextParsesTo)
{
    const std::string text = labfiles::FormatTrc(labfiles::test::SmallWalk(300000), "long.trc");
    ASSERT_GT(text.size(), 24u << 20);
    auto rowStart = [&](std::size_t frame) {
        std::size_t at = 0;
        for (std::size_t line = 0; line < 5 + frame - 1; ++line)
            at = text.find('\n', at) + 1;
        return at;
    };
    const std::size_t late = rowStart(299000), border = rowStart(83000);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"whole", text},
        {"late damage", text.substr(0, late) + "x" + text.substr(late)},
        {"damage near a border", text.substr(0, border) + "x" + text.substr(border)},
        {"cut inside a row", text.substr(0, text.size() - 7)},
        {"a row missing", text.substr(0, late) + text.substr(text.find('\n', late) + 1)},
    };
    gait::test::TempDir dir;
    for (const auto& c : cases) {
        ASSERT_TRUE(common::WriteFileAtomically(dir / "long.trc", c.bytes).ok());
        const auto read = labfiles::ReadTrcFile(dir / "long.trc");
        const auto parsed = labfiles::ParseTrc(c.bytes, (dir / "long.trc").string());
        ASSERT_EQ(read.value.has_value(), parsed.value.has_value()) << c.name;
        EXPECT_EQ(read.status.message, parsed.status.message) << c.name;
        if (parsed.value) {
            EXPECT_EQ(read.value->frameCount, parsed.value->frameCount) << c.name;
            EXPECT_TRUE(read.value->samples == parsed.value->samples) << c.name;
        }
    }
}

} // namespace
