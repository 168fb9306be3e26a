/*
 * Checks the TRC text format from both sides: the writer's output literally and through a separate
 * reader, the product's reader on round trips, damaged texts and other producers' layouts. The
 * reader has two ways in, ParseTrc for a text in memory and ReadTrcFile for a file, and both must
 * give the same samples and the same messages. Most inputs come from SmallWalk, whose second
 * marker has a gap in every fifth frame, and are damaged by editing the text that FormatTrc made.
 * Coordinates are metres once read, whatever unit the file states.
 */
#include "labfiles/trc_file.h"

#include "common/file_io.h"

#include "lab_fixture.h"
#include "real_lab_files.h"
#include "trc_test_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using labfiles::LabData;
using labfiles::test::SmallWalk;

TEST(TrcWriter, WritesTheFiveHeaderLinesAndTabSeparatedRowsWithGapsEmpty)
{
    // Three frames are the fewest that reach a gap: SmallWalk leaves out the second marker where f
    // % 5 == 2, which is the row numbered 3. Each cell of a row is followed by a tab, the last one
    // too, so that gap shows as four tabs in a row: the one after the hip's z and three for the
    // empty cells.
    const std::string text = labfiles::FormatTrc(SmallWalk(3, {"L_HIP", "L_KNEE"}), "walk.trc");
    const std::string expected =
        "PathFileType\t4\t(X/Y/Z)\twalk.trc\r\n"
        "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\tOrigDataRate\tOrigDataStartFrame\tOrigNumFrames\r\n"
        "25\t25\t3\t2\tm\t25\t1\t3\r\n"
        "Frame#\tTime\tL_HIP\t\t\tL_KNEE\r\n"
        "\t\tX1\tY1\tZ1\tX2\tY2\tZ2\r\n"
        "1\t0.000000\t0.000000\t1.000000\t0.000000\t0.500000\t0.800000\t0.000000\t\r\n"
        "2\t0.040000\t0.123456\t1.000001\t0.000000\t0.623456\t0.800001\t0.000000\t\r\n"
        "3\t0.080000\t0.246912\t1.000002\t0.000000\t\t\t\t\r\n";
    EXPECT_EQ(text, expected);
}

TEST(TrcWriter, AnIndependentReaderTakesTheRowsAsTheHeaderSays)
{
    const LabData walk = SmallWalk(12);
    // This reader lives with the tests, so a mistake shared by the product's writer and reader
    // cannot hide here.
    const auto trc = labfiles::test::ReadTrcForTest(labfiles::FormatTrc(walk, "walk.trc"));
    EXPECT_EQ(trc.header.at("DataRate"), "25");
    EXPECT_EQ(trc.header.at("Units"), "m");
    EXPECT_EQ(trc.markers, walk.markers);
    ASSERT_EQ(trc.rows.size(), 12u);
    for (std::size_t f = 0; f < 12; ++f)
        for (std::size_t m = 0; m < walk.markers.size(); ++m) {
            const auto& e = walk.At(f, m);
            // Cells 0 and 1 are Frame# and Time, and each marker then takes three: marker 2 begins
            // at cell 2 + 3 × 2 = 8. The pointer is good for exactly xyz[0] to xyz[2].
            const std::string* xyz = &trc.rows[f][2 + 3 * m];
            if (!e) {
                EXPECT_TRUE(xyz[0].empty() && xyz[1].empty() && xyz[2].empty()) << f << " " << m;
                continue;
            }
            // Half a unit of the sixth decimal is the most that rounding in the writer can change.
            EXPECT_NEAR(std::stod(xyz[0]), e->x, 5e-7);
            EXPECT_NEAR(std::stod(xyz[1]), e->y, 5e-7);
            EXPECT_NEAR(std::stod(xyz[2]), e->z, 5e-7);
        }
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
        // Both sides must agree on a gap before either is dereferenced.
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
    // Millimetres become metres: 1500 gives 1.5 and −20.5 gives −0.0205. The header above also
    // ends after Units, so the three Orig columns that the writer adds are not required.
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
        {"more cells than columns", replaced("1.000000\t0.000000\t\r", "1.000000\t0.000000\t7\t\r"), "line 6: the row has 6 cells"},
        {"Frame# alone", replaced("1\t0.000000\t0.000000\t1.000000\t0.000000", "1"), "line 6: Frame# and Time must be numbers"},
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
    // Unlike a CSV, a TRC states its number of frames, so a cut at a line end is refused as well:
    // after the first row the header says 2 and the text holds 1. Even the loss of the last LF
    // alone is refused.
    for (std::size_t size = 0; size < good.size(); ++size)
        ASSERT_FALSE(labfiles::ParseTrc(good.substr(0, size), "cut.trc").value) << "cut at " << size;
    EXPECT_EQ(labfiles::ParseTrc("x", "").status.message, "the TRC text: line 1: not a TRC file: the first line does not start with PathFileType");
}

} // namespace

namespace {

// Long files are parsed a chunk of lines per core: the rows, their order and the line of a
// damage come out as from one pass.
TEST(TrcReader, ALongFileReadsWholeAndNamesTheLineOfADamageDeepInside)
{
    const labfiles::LabData walk = labfiles::test::SmallWalk(60000);
    const std::string text = labfiles::FormatTrc(walk, "long.trc");
    // Guards the premise: the text has to be long enough to be split, or the test would only
    // repeat what the short ones show.
    ASSERT_GT(text.size(), 4u << 20);
    const auto read = labfiles::ParseTrc(text, "long.trc");
    ASSERT_TRUE(read.value) << read.status.message;
    ASSERT_EQ(read.value->samples.size(), walk.samples.size());
    // The step reaches each marker in turn, as 997 leaves 1 when divided by 3, and it meets gaps
    // too: sample 997 is frame 332, marker 1, and 332 % 5 is 2.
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
    // Keeps the text long enough to need several pieces; with less, the reading in pieces would go
    // untested.
    ASSERT_GT(text.size(), 24u << 20);
    // Byte offset of the row with this 1-based number, found by skipping the five header lines and
    // frame - 1 rows.
    auto rowStart = [&](std::size_t frame) {
        std::size_t at = 0;
        for (std::size_t line = 0; line < 5 + frame - 1; ++line)
            at = text.find('\n', at) + 1;
        return at;
    };
    // Both offsets are the start of a row, so an x put in there lands in the Frame# cell and makes
    // it no number.
    const std::size_t late = rowStart(299000), border = rowStart(83000);
    // The cut takes the last tab, the line end and four digits: −0.250000 becomes −0.25, which
    // still is a number, so a bad cell cannot give this damage away. In the last case each
    // remaining row is whole and only the count is wrong, 299999 rows where the header says
    // 300000.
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
        // The path is passed as the name because messages begin with it; with another name the
        // comparison of the two messages would fail.
        const auto parsed = labfiles::ParseTrc(c.bytes, (dir / "long.trc").string());
        // Must stop the test on a mismatch: below, read is dereferenced on the strength of parsed
        // alone.
        ASSERT_EQ(read.value.has_value(), parsed.value.has_value()) << c.name;
        EXPECT_EQ(read.status.message, parsed.status.message) << c.name;
        if (parsed.value) {
            EXPECT_EQ(read.value->frameCount, parsed.value->frameCount) << c.name;
            // Compared inside EXPECT_TRUE, so a mismatch does not try to print 900000 samples.
            EXPECT_TRUE(read.value->samples == parsed.value->samples) << c.name;
        }
    }
}

} // namespace

namespace {

// The modelling project's files as they are, against values read from their text apart from
// the reader (frame 21, marker 6, in metres).
TEST(TrcReader, ReadsLabsFilesAsTheirTextSays)
{
    // Has to stand in the test body itself and before the first file is opened: the skip works by
    // returning from the function it is in.
    SKIP_WITHOUT_REAL_LAB_FILES();
    const struct {
        const char* file;
        double rate;
        std::size_t frames;
        const char* first;
        const char* last;
        const char* sixth;
        common::Point3<double> probe;
    } cases[] = {
        {"walk-padded-double-tabs.trc", 100, 238, "R.Shoulder", "L.Toe", "R.Elbow", {-0.477639, 1.173139, 0.026159}},
        {"swing-mm.trc", 60, 28, "R.ASIS", "Top.Head", "R.Thigh.Rear", {0.0760962475, -0.4521079477, 0.1528221437}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto read = labfiles::ReadTrcFile(labfiles::test::RealLabFile(c.file));
        ASSERT_TRUE(read.value) << read.status.message;
        const LabData& data = *read.value;
        EXPECT_EQ(data.frameRate, c.rate);
        ASSERT_EQ(data.frameCount, c.frames);
        ASSERT_EQ(data.markers.size(), 41u);
        EXPECT_EQ(data.markers.front(), c.first);
        EXPECT_EQ(data.markers.back(), c.last);
        EXPECT_EQ(data.markers[5], c.sixth);
        // The probe below dereferences a sample, which relies on these recordings having no gaps.
        EXPECT_TRUE(std::ranges::all_of(data.samples, [](const auto& s) { return s.has_value(); }));
        // Frame 21 and marker 6 counted from 1 are indices 20 and 5. The tolerance leaves room
        // only for the rounding of a conversion from millimetres, not for a lost digit.
        EXPECT_NEAR(data.At(20, 5)->x, c.probe.x, 1e-12);
        EXPECT_NEAR(data.At(20, 5)->y, c.probe.y, 1e-12);
        EXPECT_NEAR(data.At(20, 5)->z, c.probe.z, 1e-12);
    }
}

// One made-up file per way other writers lay out the text.
TEST(TrcReader, TakesPaddedCellsRunsOfTabsAndShortRows)
{
    const std::string header = "PathFileType\t4\t(X/Y/Z)\tx.trc\n"
                               "DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\n";
    const std::string names = "Frame#\tTime\tA\t\t\tB\n\t\tX1\tY1\tZ1\tX2\tY2\tZ2\n";
    // The rows hold 1 to 6 in millimetres: A is (1, 2, 3) and B is (4, 5, 6), here in metres.
    const std::optional<common::Point3<double>> a{{0.001, 0.002, 0.003}}, b{{0.004, 0.005, 0.006}}, gap;
    // Tabs count differently by line. Between header values a run of tabs is one separator, while
    // in a row each tab ends a cell: the four tabs after Time 0 enclose three empty cells, which
    // make A a gap and leave 4, 5, 6 to B. Cells missing at the end of a row count as empty, so a
    // short row gives gaps and no error.
    const struct {
        const char* name;
        std::string text;
        std::optional<common::Point3<double>> first, second;
    } cases[] = {
        {"plain", header + "50\t50\t1\t2\tmm\n" + names + "1\t0\t1\t2\t3\t4\t5\t6\n", a, b},
        {"header values padded, two tabs apart", header + "  50.0\t\t  50.0\t\t      1\t\t      2\t\t mm\n" + names + "1\t0\t1\t2\t3\t4\t5\t6\n", a, b},
        {"cells padded with spaces", header + "50\t50\t1\t2\tmm\n" + names + "  1\t 0.00\t   1.0\t2 \t 3\t4\t5\t6  \n", a, b},
        {"a row ending early", header + "50\t50\t1\t2\tmm\n" + names + "1\t0\t1\t2\t3\n", a, gap},
        {"a row of Frame# and Time only", header + "50\t50\t1\t2\tmm\n" + names + "1\t0\n", gap, gap},
        {"a gap as a run of tabs, the row ending with one", header + "50\t50\t1\t2\tmm\n" + names + "1\t0\t\t\t\t4\t5\t6\t\n", gap, b},
        {"names padded", header + "50\t50\t1\t2\tmm\n" + "Frame#\tTime\t A \t\t\t B\t\t\t\n\t\tX1\tY1\tZ1\tX2\tY2\tZ2\n" + "1\t0\t1\t2\t3\t4\t5\t6\n", a, b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = labfiles::ParseTrc(c.text, "made-up.trc");
        ASSERT_TRUE(read.value) << read.status.message;
        // Padding and surplus tabs must not end up in the names or add markers, since joints are
        // later looked up by these strings.
        EXPECT_EQ(read.value->markers, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(read.value->frameRate, 50);
        ASSERT_EQ(read.value->frameCount, 1u);
        // Compared exactly, without a tolerance: 1 mm has to come out as the same double as the
        // literal 0.001.
        EXPECT_EQ(read.value->At(0, 0), labfiles::LabSample(c.first ? labfiles::LabSample(*c.first) : labfiles::LabSample()));
        EXPECT_EQ(read.value->At(0, 1), labfiles::LabSample(c.second ? labfiles::LabSample(*c.second) : labfiles::LabSample()));
    }
}

} // namespace
