/*
 * Checks the C3D writer with an independent reader and the C3D reader with good, damaged and cut
 * files. Walks are in metres in memory and in millimetres in the file, and a missing marker is an
 * empty optional that becomes a residual of -1. Damaged files are made by overwriting bytes of a
 * good one, at offsets that rest on the layout: a 512-byte header, the parameters, then the points
 * up to the end of the file. Reading from disk must give the same result and message as parsing
 * the bytes.
 */
#include "labfiles/c3d_file.h"

#include "c3d_test_reader.h"
#include "lab_fixture.h"
#include "support/temp_dir.h"

#include "common/file_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using labfiles::LabData;
using labfiles::test::ReadC3dForTest;
using labfiles::test::SmallWalk;

// Compares two walks marker by marker, gaps included: a marker missing on one side only is an
// error. Names and frame count are asserted first, since the loops index both walks with the
// expected sizes.
void ExpectSameMetres(const LabData& expected, const LabData& got, double tolerance)
{
    ASSERT_EQ(got.markers, expected.markers);
    ASSERT_EQ(got.frameCount, expected.frameCount);
    EXPECT_DOUBLE_EQ(got.frameRate, expected.frameRate);
    for (std::size_t f = 0; f < expected.frameCount; ++f)
        for (std::size_t m = 0; m < expected.markers.size(); ++m) {
            const auto& e = expected.At(f, m);
            const auto& g = got.At(f, m);
            ASSERT_EQ(g.has_value(), e.has_value()) << "frame " << f << " marker " << m;
            if (e) {
                EXPECT_NEAR(g->x, e->x, tolerance);
                EXPECT_NEAR(g->y, e->y, tolerance);
                EXPECT_NEAR(g->z, e->z, tolerance);
            }
        }
}

TEST(C3dWriter, IndependentReaderFindsHeaderParametersAndMillimetres)
{
    const LabData walk = SmallWalk();
    const auto c3d = ReadC3dForTest(labfiles::FormatC3d(walk));

    EXPECT_EQ(c3d.header[0], 0x5002);  // parameters in block 2, key 0x50
    EXPECT_EQ(c3d.header[1], 3);       // points
    EXPECT_EQ(c3d.header[2], 0);       // analog measurements
    EXPECT_EQ(c3d.header[3], 1);       // first frame
    EXPECT_EQ(c3d.header[4], 7);       // last frame
    float scale, rate;
    // The header is held as 16-bit words, and a float spans two of them, so its four bytes are
    // copied out. A negative scale marks points stored as floating-point numbers.
    std::memcpy(&scale, &c3d.header[6], 4);
    std::memcpy(&rate, &c3d.header[10], 4);
    EXPECT_EQ(scale, -1.0f);
    EXPECT_EQ(rate, 25.0f);
    // The parameters start at block 2, so the points start right after their last block: with 3
    // parameter blocks that would be block 5.
    EXPECT_EQ(c3d.header[8], 2 + c3d.parameterBlocks);
    EXPECT_EQ(c3d.header[9], 1);  // analog samples per frame: ANALOG:RATE / POINT:RATE
    EXPECT_EQ(c3d.processor, 84);
    EXPECT_EQ(c3d.groupOrder, (std::vector<std::string>{"POINT", "ANALOG", "TRIAL", "MANUFACTURER", "SUBJECTS"}));
    EXPECT_EQ(c3d.params.at("POINT:X_SCREEN").Text(), "+X");
    EXPECT_EQ(c3d.params.at("POINT:Y_SCREEN").Text(), "+Y");
    EXPECT_EQ(c3d.params.at("ANALOG:RATE").Float(), 25.0f);
    EXPECT_EQ(c3d.params.at("MANUFACTURER:COMPANY").Text(), "Gait suite");
    EXPECT_FALSE(c3d.params.at("MANUFACTURER:SOFTWARE").Text().empty());
    EXPECT_EQ(c3d.params.at("MANUFACTURER:VERSION").dims, (std::vector<int>{3}));
    EXPECT_EQ(c3d.params.at("SUBJECTS:USED").Int(), 1);
    EXPECT_EQ(c3d.params.at("SUBJECTS:NAMES").Strings(), (std::vector<std::string>{"Subject"}));
    EXPECT_EQ(c3d.params.at("SUBJECTS:USES_PREFIXES").Int(), 0);

    EXPECT_EQ(c3d.params.at("POINT:USED").Int(), 3);
    EXPECT_EQ(c3d.params.at("POINT:FRAMES").Int(), 7);
    EXPECT_EQ(c3d.params.at("POINT:SCALE").Float(), -1.0f);
    EXPECT_EQ(c3d.params.at("POINT:RATE").Float(), 25.0f);
    EXPECT_EQ(c3d.params.at("POINT:DATA_START").Int(), c3d.header[8]);
    EXPECT_EQ(c3d.params.at("POINT:UNITS").Text(), "mm");
    // Labels share the width of the longest one, so L_HIP gets a space to reach six characters.
    EXPECT_EQ(c3d.params.at("POINT:LABELS").Strings(), (std::vector<std::string>{"L_HIP ", "L_KNEE", "R_TOES"}));
    EXPECT_EQ(c3d.params.at("POINT:DESCRIPTIONS").Strings().size(), 3u);
    EXPECT_EQ(c3d.params.at("ANALOG:USED").Int(), 0);
    EXPECT_EQ(c3d.params.at("TRIAL:ACTUAL_START_FIELD").Int(0), 1);
    EXPECT_EQ(c3d.params.at("TRIAL:ACTUAL_END_FIELD").Int(0), 7);

    ASSERT_EQ(c3d.frames.size(), 7u);
    for (std::size_t f = 0; f < 7; ++f)
        for (std::size_t m = 0; m < 3; ++m) {
            const auto& p = c3d.frames[f][m];
            const auto& e = walk.At(f, m);
            if (!e) {  // a gap: residual −1 and zeros
                EXPECT_EQ(p.residual, -1.0f);
                EXPECT_EQ(p.x, 0.0f);
                EXPECT_EQ(p.y, 0.0f);
                EXPECT_EQ(p.z, 0.0f);
                continue;
            }
            EXPECT_EQ(p.residual, 0.0f);
            // The file holds millimetres as 32-bit floats, hence the division and the tolerance of
            // a micrometre.
            EXPECT_NEAR(p.x / 1000.0, e->x, 1e-6);
            EXPECT_NEAR(p.y / 1000.0, e->y, 1e-6);
            EXPECT_NEAR(p.z / 1000.0, e->z, 1e-6);
        }
}

TEST(C3dWriter, MoreFramesThanAWordHoldsGoToTheTrialGroup)
{
    // A 16-bit word ends at 65535, so 70000 frames do not fit into the header or POINT:FRAMES, and
    // both hold that limit instead.
    const LabData walk = SmallWalk(70000, {"R_HEEL"});
    const std::string bytes = labfiles::FormatC3d(walk);
    const auto c3d = ReadC3dForTest(bytes);
    EXPECT_EQ(c3d.header[4], 65535);
    // The cast takes the word as unsigned, so a reader that gives it as a negative number still
    // compares equal to 65535.
    EXPECT_EQ(static_cast<std::uint16_t>(c3d.params.at("POINT:FRAMES").Int()), 65535);
    // The true last frame is split into a low and a high word: 4464 + 1 * 65536 = 70000.
    EXPECT_EQ(c3d.params.at("TRIAL:ACTUAL_END_FIELD").Int(0), 70000 - 65536);
    EXPECT_EQ(c3d.params.at("TRIAL:ACTUAL_END_FIELD").Int(1), 1);
    EXPECT_EQ(c3d.frames.size(), 70000u);

    const auto back = labfiles::ParseC3d(bytes, "long.c3d");
    ASSERT_TRUE(back.value) << back.status.message;
    // Holds only if the reader takes the count from the TRIAL group, since the other two places
    // stop at 65535.
    ExpectSameMetres(walk, *back.value, 1e-6);
}

TEST(C3dFile, RoundTripsThroughTheFileToAMicrometre)
{
    gait::test::TempDir dir;
    const LabData walk = SmallWalk(40);
    ASSERT_TRUE(labfiles::WriteC3dFile(dir / "walk.c3d", walk).ok());
    const auto back = labfiles::ReadC3dFile(dir / "walk.c3d");
    ASSERT_TRUE(back.value) << back.status.message;
    ExpectSameMetres(walk, *back.value, 1e-6);

    // No frames and no markers is still a valid file, not an error.
    const LabData empty = SmallWalk(0, {});
    const auto none = labfiles::ParseC3d(labfiles::FormatC3d(empty), "empty.c3d");
    ASSERT_TRUE(none.value) << none.status.message;
    EXPECT_EQ(none.value->frameCount, 0u);
    EXPECT_TRUE(none.value->markers.empty());
}

// Byte offsets in a file from FormatC3d: parameters start at block 2.
constexpr std::size_t kParameters = 512;

// Takes the bytes by value, so the good file stays unchanged for the next case. The position must
// lie inside the text, as it is not checked.
std::string WithByte(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

/// The record of GROUP parameter NAME: the byte where its data starts (after type and dims).
std::size_t DataOf(const std::string& bytes, std::string_view name)
{
    // Takes the first match after the header, so a name used by several groups, such as USED,
    // means the first group that has it. Two bytes of offset, the type, the dimension count and
    // one byte per dimension follow the name: a single value starts 4 bytes behind it, a text with
    // one dimension 5.
    const std::size_t at = bytes.find(name, kParameters);
    return at + name.size() + 2 + 1 + 1 + static_cast<unsigned char>(bytes[at + name.size() + 3]);
}

TEST(C3dReader, RefusesDamagedFilesWithAMessageAndNoData)
{
    const std::string good = labfiles::FormatC3d(SmallWalk());
    std::string claimsMore = good;  // in the parameters and the header
    // The count is raised in both places, so the two agree with each other and only the missing
    // data can give it away.
    const std::uint16_t many = 60000;
    std::memcpy(claimsMore.data() + DataOf(good, "FRAMES"), &many, 2);
    // Byte 8 is word 4 of the header, the last frame.
    std::memcpy(claimsMore.data() + 8, &many, 2);
    std::string moreUsed = good;
    const std::int16_t fivePoints = 5;
    std::memcpy(moreUsed.data() + DataOf(good, "USED"), &fivePoints, 2);
    std::string badOffset = good;
    const std::int16_t back = -40;
    // The two bytes right behind the five letters tell where the next record starts. A negative
    // distance leads back, and a reader that followed it could go round the same records for ever.
    std::memcpy(badOffset.data() + good.find("SCALE", kParameters) + 5, &back, 2);
    std::string badUnits = good;
    // Two letters replace two, so no later byte moves.
    badUnits.replace(DataOf(good, "UNITS"), 2, "in");

    // Each case changes one thing and names words its message must contain, so a refusal for
    // another reason does not pass. Bytes 0 and 1 of the file are the parameter block and the key;
    // bytes 2 and 3 of the parameter section are its block count and the processor type.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"frame count beyond the data", claimsMore, "cut short"},
        {"more points than labels", moreUsed, "LABELS names 3"},
        {"unknown processor", WithByte(good, kParameters + 3, 7), "processor type 7"},
        {"not the point key", WithByte(good, 1, 0x51), "not a C3D file"},
        {"parameter blocks beyond the file", WithByte(good, kParameters + 2, 100), "claims 100 blocks"},
        {"parameter section missing", WithByte(good, 0, 9), "parameter block 9"},
        {"record pointing backwards", badOffset, "points outside"},
        {"unknown units", badUnits, "\"in\""},
        {"labels without data", good.substr(0, 1024 + 16), "cut short"},
    };
    for (const auto& c : cases) {
        const auto outcome = labfiles::ParseC3d(c.bytes, "damaged.c3d");
        EXPECT_FALSE(outcome.value) << c.name;
        EXPECT_NE(outcome.status.message.find("damaged.c3d: "), std::string::npos) << c.name << ": " << outcome.status.message;
        EXPECT_NE(outcome.status.message.find(c.says), std::string::npos) << c.name << ": " << outcome.status.message;
    }
}

TEST(C3dReader, EveryCutOfTheFileIsRefused)
{
    // Three frames keep the file small, since each of its lengths is parsed once. The points reach
    // to the very end, so even one missing byte must be noticed.
    const std::string good = labfiles::FormatC3d(SmallWalk(3));
    for (std::size_t size = 0; size < good.size(); ++size) {
        const auto outcome = labfiles::ParseC3d(good.substr(0, size), "cut.c3d");
        ASSERT_FALSE(outcome.value) << "cut at " << size;
        ASSERT_TRUE(outcome.status.message.starts_with("cut.c3d: ")) << outcome.status.message;
    }
    EXPECT_TRUE(labfiles::ParseC3d("", "").status.message.starts_with("the C3D data: not a C3D file"));
}

/// `walk` as FormatC3d lays it out, but its points as 16-bit integers of half a millimetre with
/// `analogWords` analog words after the points of every frame.
std::string IntegerC3d(const LabData& walk, std::int16_t analogWords)
{
    std::string bytes = labfiles::FormatC3d(walk);
    // Cuts off the floating-point data, 16 bytes a point: x, y, z and the residual, four bytes
    // each. Header and parameters stay, so the data still starts at the same block.
    bytes.resize(bytes.size() - walk.samples.size() * 16);
    // Byte 4 is word 2 of the header, the analog measurements in a frame.
    std::memcpy(bytes.data() + 4, &analogWords, 2);
    const float halfMillimetre = 0.5f;
    // A positive scale marks integer points and is the size of one unit, here half a millimetre.
    std::memcpy(bytes.data() + DataOf(bytes, "SCALE"), &halfMillimetre, 4);
    auto append = [&](double v) {
        // Rounding to the nearest unit loses up to a quarter of a millimetre. A word ends at
        // 32767, so coordinates must stay within about 16 m.
        const auto word = static_cast<std::int16_t>(std::lround(v));
        bytes.append(reinterpret_cast<const char*>(&word), 2);
    };
    for (std::size_t f = 0; f < walk.frameCount; ++f) {
        for (std::size_t m = 0; m < walk.markers.size(); ++m) {
            const auto& p = walk.At(f, m);
            for (const double v : {p ? p->x : 0, p ? p->y : 0, p ? p->z : 0})
                append(v * 2000);
            append(p ? 0 : -1);
        }
        // The reader must step over these words, or each later frame would be read from the wrong
        // place.
        for (std::int16_t a = 0; a < analogWords; ++a)
            append(a);
    }
    return bytes;
}

// A long file is read a piece at a time: whatever it holds, the answer is the one its bytes give.
TEST(C3dFile, ALongFileReadsAsItsBytesParse)
{
    // Two markers in 70000 frames take 2,240,000 bytes of points, enough to be read in several
    // pieces.
    const LabData walk = SmallWalk(70000, {"L_HIP", "L_KNEE"});
    const std::string good = labfiles::FormatC3d(walk);
    const std::size_t dataAt = good.size() - walk.samples.size() * 16;
    std::string lateInfinity = good;
    const float infinity = HUGE_VALF;
    // The place is frame 69000, second marker, y: 16 bytes a point, and 4 more to pass x. An error
    // this late shows whether the last pieces are checked like the first.
    std::memcpy(lateInfinity.data() + dataAt + (69000 * 2 + 1) * 16 + 4, &infinity, 4);

    const struct {
        const char* name;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"floating-point data", good, true},
        {"integer data and analog words", IntegerC3d(walk, 3), true},
        {"an infinity late in the data", lateInfinity, false},
        {"cut inside the data", good.substr(0, good.size() - 7), false},
    };
    gait::test::TempDir dir;
    for (const auto& c : cases) {
        const auto path = dir / "long.c3d";
        ASSERT_TRUE(common::WriteFileAtomically(path, c.bytes).ok());
        const auto read = labfiles::ReadC3dFile(path);
        // The path is passed as the name, so that the two messages can be equal to the letter.
        const auto parsed = labfiles::ParseC3d(c.bytes, path.string());
        EXPECT_EQ(read.value.has_value(), c.readable) << c.name << ": " << read.status.message;
        EXPECT_EQ(read.status.message, parsed.status.message) << c.name;
        ASSERT_EQ(read.value.has_value(), parsed.value.has_value()) << c.name;
        if (read.value) {
            EXPECT_EQ(read.value->markers, parsed.value->markers) << c.name;
            EXPECT_EQ(read.value->frameRate, parsed.value->frameRate) << c.name;
            EXPECT_EQ(read.value->frameCount, parsed.value->frameCount) << c.name;
            // Both ways decode the same bytes, so the samples must be identical, without a
            // tolerance.
            EXPECT_TRUE(read.value->samples == parsed.value->samples) << c.name;
            // The integer case can be off by 0.00025 m, a quarter of a millimetre, and the
            // tolerance lies just above that.
            ExpectSameMetres(walk, *read.value, 0.00026);
        }
    }
}

} // namespace
