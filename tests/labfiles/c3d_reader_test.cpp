/*
 * Runs the C3D reader over real lab files through ReadC3dFile and over byte strings built in
 * memory through ParseC3d, and compares the results with fixed numbers. The tests pass the LabData
 * they get to small helpers that count the empty samples, search the notes and compare a single
 * sample. The in-memory files start from MadeUpC3d's defaults, of which Made changes a few
 * members, so a failing row points to that difference. The tests share no state and can run in any
 * order.
 */
#include "labfiles/c3d_file.h"

#include "c3d_test_writer.h"
#include "real_lab_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using labfiles::LabData;
using labfiles::test::MadeUpC3d;

// The sample expected at one place, with frame and marker both counted from 0. An empty metres
// means that a gap is expected there.
struct Probe {
    std::size_t frame, marker;
    std::optional<common::Point3<double>> metres;
};

std::size_t Gaps(const LabData& data)
{
    return static_cast<std::size_t>(std::count_if(data.samples.begin(), data.samples.end(), [](const auto& s) { return !s; }));
}

bool Notes(const LabData& data, const std::string& text)
{
    return std::ranges::any_of(data.notes, [&](const std::string& n) { return n.find(text) != std::string::npos; });
}

void ExpectProbe(const LabData& data, const Probe& probe, double tolerance)
{
    const auto& got = data.At(probe.frame, probe.marker);
    // A failed assertion returns from this helper at once, which keeps got from being dereferenced
    // while empty. It doesn't end the calling test, which goes on to its next check.
    ASSERT_EQ(got.has_value(), probe.metres.has_value()) << "frame " << probe.frame << " marker " << probe.marker;
    if (probe.metres) {
        EXPECT_NEAR(got->x, probe.metres->x, tolerance);
        EXPECT_NEAR(got->y, probe.metres->y, tolerance);
        EXPECT_NEAR(got->z, probe.metres->z, tolerance);
    }
}

// Each lab's file as its software wrote it, against values decoded from its bytes apart from
// the reader (frame 40, marker 6 in metres; gaps: NaN, a negative residual, or (0, 0, 0)).
TEST(C3dReader, ReadsLabsFilesAsTheirBytesSay)
{
    SKIP_WITHOUT_REAL_LAB_FILES();
    const struct {
        const char* file;
        std::size_t markers;
        const char* first;
        const char* last;
        std::size_t frames;
        double rate;
        std::size_t gaps;
        Probe probe;
        // A text that one of the notes must contain; nullptr demands that the reader leaves no
        // notes at all.
        const char* note;
    } cases[] = {
        {"cast-names-minus-z.c3d", 55, "L_IAS", "R_SAJ", 340, 200, 0, {40, 5, {{0.13077587890625, 0.23869378662109375, 1.124031005859375}}}, nullptr},
        {"cluster-intel-real.c3d", 36, "RFT1", "LFA3", 89, 50, 228, {40, 5, {{0.38212615966796876, 0.8089602661132813, 0.26262387084960936}}}, nullptr},
        {"cluster-dec-real.c3d", 36, "RFT1", "LFA3", 89, 50, 228, {40, 5, {{0.38212615966796876, 0.8089602661132813, 0.26262387084960936}}}, nullptr},
        {"cluster-mips-real.c3d", 36, "RFT1", "LFA3", 89, 50, 228, {40, 5, {{0.38212615966796876, 0.8089602661132813, 0.26262387084960936}}}, nullptr},
        {"cluster-intel-int.c3d", 36, "RFT1", "LFA3", 89, 50, 228, {40, 5, {{0.38212616389989856, 0.8089602454304696, 0.2626238683462143}}}, nullptr},
        {"cluster-dec-int.c3d", 36, "RFT1", "LFA3", 89, 50, 228, {40, 5, {{0.38212616389989856, 0.8089602454304696, 0.2626238683462143}}}, nullptr},
        {"cluster-mips-int.c3d", 36, "RFT1", "LFA3", 89, 50, 228, {40, 5, {{0.38212616389989856, 0.8089602454304696, 0.2626238683462143}}}, nullptr},
        {"parameter-blocks-underdeclared.c3d", 40, "Channel101", "Channel164", 499, 65.0533447265625, 0,
         {40, 5, {{1.3985902099609375, -0.5497568359375, -0.11426696014404297}}}, "POINT:FRAMES says 500 frames, the header and the data 499"},
        {"point-parameters-missing.c3d", 34, "r should", "l met", 296, 100, 3572, {40, 5, {{-0.9511159057617188, 0.379486328125, 0.3567167053222656}}}, nullptr},
        {"standing-240hz.c3d", 18, "r_shoulder", "l_toe", 2400, 240, 0, {40, 5, {{-0.1536300811767578, 0.21447470092773438, 0.30474899291992186}}}, nullptr},
        {"walk-240hz-zero-gaps.c3d", 18, "r_shoulder", "l_toe", 661, 240, 818, {40, 5, {{-1.5424481201171876, 0.09327359008789063, 0.28866632080078125}}},
         "818 samples at (0, 0, 0) taken for gaps"},
        {"walk-nan-gaps.c3d", 171, "PELO", "RFJC_CGM_2.4", 493, 100, 10563, {40, 5, {{0.32520074462890625, 2.8885705566406252, 0.3806763916015625}}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto read = labfiles::ReadC3dFile(labfiles::test::RealLabFile(c.file));
        ASSERT_TRUE(read.value) << read.status.message;
        const LabData& data = *read.value;
        ASSERT_EQ(data.markers.size(), c.markers);
        EXPECT_EQ(data.markers.front(), c.first);
        EXPECT_EQ(data.markers.back(), c.last);
        EXPECT_EQ(data.frameCount, c.frames);
        EXPECT_DOUBLE_EQ(data.frameRate, c.rate);
        EXPECT_EQ(Gaps(data), c.gaps);
        // The tolerance is tight enough to tell the integer files from the floating-point ones:
        // their X values 0.38212616390 and 0.38212615967 differ by about 4e-9 m.
        ExpectProbe(data, c.probe, 1e-12);
        // The streamed text is evaluated only when the expectation fails, so notes.front() isn't
        // reached with an empty list.
        if (c.note)
            EXPECT_TRUE(Notes(data, c.note)) << (data.notes.empty() ? "no note" : data.notes.front());
        else
            EXPECT_TRUE(data.notes.empty()) << data.notes.front();
    }
}

TEST(C3dReader, HandsOnTheScreenAxesAsTheFileStatesThem)
{
    SKIP_WITHOUT_REAL_LAB_FILES();
    const struct {
        const char* file;
        const char* x;
        const char* y;
    } cases[] = {{"cast-names-minus-z.c3d", "-X", "-Z"}, {"cluster-mips-real.c3d", "+Y", "+Z"}, {"standing-240hz.c3d", "", ""}};
    for (const auto& c : cases) {
        const auto read = labfiles::ReadC3dFile(labfiles::test::RealLabFile(c.file));
        ASSERT_TRUE(read.value) << read.status.message;
        EXPECT_EQ(read.value->xScreen, c.x) << c.file;
        EXPECT_EQ(read.value->yScreen, c.y) << c.file;
    }
    const auto ours = labfiles::ParseC3d(labfiles::FormatC3d(labfiles::LabData{.frameRate = 25}), "ours.c3d");
    ASSERT_TRUE(ours.value) << ours.status.message;
    EXPECT_EQ(ours.value->xScreen, "+X");
    EXPECT_EQ(ours.value->yScreen, "+Y");
}

TEST(C3dReader, PointsAtTheOriginStayPositionsWhenAsked)
{
    SKIP_WITHOUT_REAL_LAB_FILES();
    // The first test finds 818 gaps in this same file with the default options. Switching
    // zeroIsGap off must bring that to 0, so all 818 came from points at the origin, and the note
    // about them must go too.
    const auto kept = labfiles::ReadC3dFile(labfiles::test::RealLabFile("walk-240hz-zero-gaps.c3d"), {.zeroIsGap = false});
    ASSERT_TRUE(kept.value) << kept.status.message;
    EXPECT_EQ(Gaps(*kept.value), 0u);
    EXPECT_TRUE(kept.value->notes.empty());
}

// The made-up trial with frame 1 of marker 0 missing in each writer's way.
std::array<float, 4> WithNaN(std::size_t f, std::size_t m)
{
    auto p = MadeUpC3d().point(f, m);
    // Only Y is spoilt; X, Z and the residual stay good, so a single NaN coordinate has to be
    // enough to make the sample a gap.
    if (f == 1 && m == 0)
        p[1] = NAN;
    return p;
}
std::array<float, 4> AtOrigin(std::size_t f, std::size_t m)
{
    // The residual is 0 here, not negative, so the three zero coordinates are the sole sign of the
    // gap.
    return f == 1 && m == 0 ? std::array<float, 4>{0, 0, 0, 0} : MadeUpC3d().point(f, m);
}
std::array<float, 4> Missing(std::size_t f, std::size_t m)
{
    auto p = MadeUpC3d().point(f, m);
    // X, Y and Z keep their valid values, so a reader that ignores the residual would report a
    // position here.
    if (f == 1 && m == 0)
        p[3] = -1;
    return p;
}

// Applies change to a fresh default and returns it by value, so a row never sees another row's
// settings.
MadeUpC3d Made(auto&& change)
{
    MadeUpC3d c;
    change(c);
    return c;
}

// One made-up file per way labs' writers differ: each must give the trial of
// MadeUpC3d (X 10·f + m mm, Y 100 mm, Z −20·m mm), its gaps where it has them.
TEST(C3dReader, ReadsEveryProcessorTypeAndWhatOtherWritersLeaveOut)
{
    // Thirty labels at 32 bytes each take 960 bytes, which can't fit in the one 512-byte block
    // that their row declares. The reader must therefore find them past the declared end.
    std::vector<std::string> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back("MARKER_WITH_A_LONG_NAME_" + std::to_string(i));
    const struct {
        const char* name;
        MadeUpC3d file;
        std::size_t frames;
        std::size_t gaps;
        const char* note;
    } cases[] = {
        {"Intel floats", {}, 3, 0, nullptr},
        {"Intel integers", Made([](MadeUpC3d& c) { c.floats = false; c.scale = 1; }), 3, 0, nullptr},
        {"DEC floats", Made([](MadeUpC3d& c) { c.processor = 85; }), 3, 0, nullptr},
        {"DEC integers", Made([](MadeUpC3d& c) { c.processor = 85; c.floats = false; c.scale = 1; }), 3, 0, nullptr},
        {"MIPS floats", Made([](MadeUpC3d& c) { c.processor = 86; }), 3, 0, nullptr},
        {"MIPS integers and analog words", Made([](MadeUpC3d& c) { c.processor = 86; c.floats = false; c.scale = 1; c.analogWords = 5; }), 3, 0, nullptr},
        {"DEC with analog words", Made([](MadeUpC3d& c) { c.processor = 85; c.analogWords = 3; }), 3, 0, nullptr},
        {"no POINT parameter but the labels", Made([](MadeUpC3d& c) { c.omit = {"USED", "FRAMES", "SCALE", "RATE", "DATA_START"}; }), 3, 0, nullptr},
        {"MIPS without them", Made([](MadeUpC3d& c) { c.processor = 86; c.omit = {"USED", "FRAMES", "SCALE", "RATE", "DATA_START"}; }), 3, 0, nullptr},
        {"DATA_START 0", Made([](MadeUpC3d& c) { c.omit = {"DATA_START"}; }), 3, 0, nullptr},
        {"fewer blocks declared than used", Made([&](MadeUpC3d& c) { c.labels = thirty; c.declaredBlocks = 1; }), 3, 0, nullptr},
        {"one unit per point", Made([](MadeUpC3d& c) { c.unitEntries = 2; }), 3, 0, nullptr},
        {"NaN for a missing marker", Made([](MadeUpC3d& c) { c.point = WithNaN; }), 3, 1, nullptr},
        {"MIPS NaN", Made([](MadeUpC3d& c) { c.processor = 86; c.point = WithNaN; }), 3, 1, nullptr},
        {"(0, 0, 0) with a residual", Made([](MadeUpC3d& c) { c.point = AtOrigin; }), 3, 1, "1 samples at (0, 0, 0) taken for gaps"},
        {"DEC (0, 0, 0) integers", Made([](MadeUpC3d& c) { c.processor = 85; c.floats = false; c.scale = 1; c.point = AtOrigin; }), 3, 1,
         "1 samples at (0, 0, 0)"},
        {"a negative residual", Made([](MadeUpC3d& c) { c.processor = 85; c.point = Missing; }), 3, 1, nullptr},
        {"70 000 frames, TRIAL's range", Made([](MadeUpC3d& c) { c.frames = 70000; c.trial = true; }), 70000, 0, nullptr},
        {"70 000 frames, nothing but the size", Made([](MadeUpC3d& c) { c.frames = 70000; }), 70000, 0, "the 70000 frames the data hold are read"},
        {"FRAMES one more than the header and the data", Made([](MadeUpC3d& c) { c.framesParameter = 4; }), 3, 0,
         "POINT:FRAMES says 4 frames, the header and the data 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = labfiles::ParseC3d(c.file.Bytes(), "made-up.c3d");
        ASSERT_TRUE(read.value) << read.status.message;
        const LabData& data = *read.value;
        // The labels are stored padded with spaces to 32 characters, so equality also shows that
        // the padding is stripped.
        EXPECT_EQ(data.markers, c.file.labels);
        EXPECT_DOUBLE_EQ(data.frameRate, 100);
        // For 70000 frames the 16-bit header word holds just 65535, so the count has to come from
        // TRIAL's range, stored as the words 4464 and 1, or from the size of the data.
        ASSERT_EQ(data.frameCount, c.frames);
        EXPECT_EQ(Gaps(data), c.gaps);
        if (c.gaps > 0)
            ExpectProbe(data, {1, 0, std::nullopt}, 0);
        // Floating-point values are already in millimetres, so scale counts for integers alone.
        const double mm = c.file.floats ? 0.001 : 0.001 * c.file.scale;
        // Frame 2 of marker 1 is X 10·2 + 1 = 21 mm, Y 100 mm and Z −20 mm. The literal holds for
        // the integer rows as well because they set scale to 1.
        ExpectProbe(data, {2, 1, {{0.021, 0.1, -0.02}}}, 1e-9);
        // The last frame shows that none is dropped at the end: with 70000 frames X is 10·69999 =
        // 699990 mm, or 699.99 m.
        ExpectProbe(data, {c.frames - 1, 0, {{mm * 10.0 * static_cast<double>(c.frames - 1), 0.1, 0}}}, 1e-9);
        if (c.note)
            EXPECT_TRUE(Notes(data, c.note)) << (data.notes.empty() ? "no note" : data.notes.front());
        else
            EXPECT_TRUE(data.notes.empty()) << data.notes.front();
    }
}

TEST(C3dReader, StillRefusesWhatNoWriterMeant)
{
    const struct {
        const char* name;
        MadeUpC3d file;
        // A part of the message that the refusal must contain, so a file turned down for a
        // different reason still fails the test.
        const char* says;
    } cases[] = {
        {"no rate anywhere", Made([](MadeUpC3d& c) { c.omit = {"RATE"}; c.rate = 0; }), "RATE"},
        {"units of no length", Made([](MadeUpC3d& c) { c.units = "px"; c.unitEntries = 2; }), "POINT:UNITS \"px\""},
        {"an unknown processor", Made([](MadeUpC3d& c) { c.processor = 87; }), "processor type 87"},
        {"FRAMES beyond the data and the header too", Made([](MadeUpC3d& c) { c.framesParameter = 9; c.frames = 3; }), "cut short"},
    };
    for (const auto& c : cases) {
        std::string bytes = c.file.Bytes();
        // The row is picked by its name, so renaming it would leave the data whole. The three
        // frames take 3·2·16 = 96 bytes; with 16 cut off, two whole frames and one point remain,
        // short of the 3 in the header as well as the 9 in FRAMES.
        if (std::string_view(c.name).starts_with("FRAMES beyond"))
            bytes.resize(bytes.size() - 16);  // the header's range no longer fits either
        const auto read = labfiles::ParseC3d(bytes, "made-up.c3d");
        EXPECT_FALSE(read.value) << c.name;
        EXPECT_TRUE(read.status.message.starts_with("made-up.c3d: ")) << read.status.message;
        EXPECT_NE(read.status.message.find(c.says), std::string::npos) << c.name << ": " << read.status.message;
    }
}

} // namespace
