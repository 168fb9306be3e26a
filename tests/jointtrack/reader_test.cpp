/*
 * Feeds the same joint track texts to two readers, one giving doubles and signed counts, the other
 * floats and unsigned counts, and compares both with computed values. A track is a header of three
 * whole numbers (rate, frame count, loop count) followed by 30 numbers a frame, ten joints with
 * three coordinates each. Helpers build whole tracks or bare bodies, which the tests then lay out
 * differently, damage or cut. A broken header must give no value at all, while a broken body keeps
 * the complete frames before the damage.
 */
#include "jointtrack/analyser_reader.h"
#include "jointtrack/skelvio_reader.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using common::StatusCode;

// Coordinate a (0 x, 1 y, 2 z) of slot j in frame f: fractional, distinct and with non-zero z.
double Value(int f, int j, int a) { return f * 100 + j * 3 + a + 0.25; }

// Header "30 N -1" and N frames with the values above; `separator(i)` follows token i.
std::string TrackText(int frames, const std::function<std::string(int)>& separator, int extraNumbers = 0)
{
    // The stream prints six significant digits. That keeps the values exact below frame 100, as in
    // 229.25 for the last number of three frames; 10000.25 would already lose its last digit.
    std::ostringstream text;
    int token = 0;
    // Tokens are numbered from 0 across header and body: 0 to 2 are the header, the body starts at
    // 3, and frame f ends with token 32 + 30 * f.
    const auto put = [&](const auto& v) { text << v << separator(token++); };
    put(30);
    put(frames);
    put(-1);
    for (int f = 0; f < frames; ++f)
        for (int j = 0; j < 10; ++j)
            for (int a = 0; a < 3; ++a)
                put(Value(f, j, a));
    for (int i = 0; i < extraNumbers; ++i)
        put(999);
    return text.str();
}

// The body alone: `frames` frames of the values above on one line.
std::string BodyText(int frames)
{
    const std::string track = TrackText(frames, [](int) { return std::string(" "); });
    // The first "-1 " is the loop count, and the 3 steps over it. The text keeps its trailing
    // space, so callers can append a further number directly.
    return track.substr(track.find("-1 ") + 3);
}

// One way to lay out the same numbers. The separator gets the index of the token it follows, so a
// layout can treat the header, the end of a frame or the last number differently.
struct LayoutCase {
    const char* name;
    int frames;
    std::function<std::string(int)> separator;
    int extraNumbers = 0;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class BothReaders : public ::testing::TestWithParam<LayoutCase> {};

// Both readers get one text, so a difference between them can only come from their own types and
// rules. The values end in .25, which float and double hold exactly, so they are compared without
// a tolerance.
TEST_P(BothReaders, ReadLayoutIndependentValuesWithTheirOwnTypes)
{
    const LayoutCase& c = GetParam();
    const std::string text = TrackText(c.frames, c.separator, c.extraNumbers);

    const auto analyser = jointtrack::ParseAnalyserJointTrack(text, "case.skd");
    ASSERT_TRUE(analyser.status.ok()) << analyser.status.message;
    EXPECT_EQ(analyser.value->framesPerSecond, 30);
    EXPECT_EQ(analyser.value->frameCount, c.frames);
    EXPECT_EQ(analyser.value->loopCount, -1);
    // Asserted before the joints are used, because the loops below index by the expected frame
    // count.
    ASSERT_EQ(analyser.value->FramesRead(), static_cast<std::size_t>(c.frames));

    const auto skelvio = jointtrack::ParseSkelvioJointTrack(text, "case.skd");
    ASSERT_TRUE(skelvio.status.ok()) << skelvio.status.message;
    EXPECT_EQ(skelvio.value->framesPerSecond, 30u);
    EXPECT_EQ(skelvio.value->frameCount, static_cast<unsigned>(c.frames));
    EXPECT_EQ(skelvio.value->loops, -1);
    ASSERT_EQ(skelvio.value->points.size(), static_cast<std::size_t>(10 * c.frames));

    for (int f = 0; f < c.frames; ++f)
        for (int j = 0; j < 10; ++j) {
            const auto& joint = analyser.value->Joint(f, j);
            EXPECT_EQ(joint.x, Value(f, j, 0));
            EXPECT_EQ(joint.y, Value(f, j, 1));
            EXPECT_EQ(joint.z, Value(f, j, 2));
            // The points lie in one flat list, frame after frame: slot 4 of frame 2 is points[24],
            // with x = 200 + 12 + 0.25 = 212.25.
            const auto& point = skelvio.value->points[10 * f + j];
            EXPECT_EQ(point.x, static_cast<float>(Value(f, j, 0)));
            EXPECT_EQ(point.y, static_cast<float>(Value(f, j, 1)));
            EXPECT_EQ(point.z, static_cast<float>(Value(f, j, 2)));
        }
}

// Each header number ends its line, and so does each 30th body number: token 32 gives (32 - 2) %
// 30 == 0, the end of the first frame. A space stands before that line end.
std::string CrLfFrames(int token) { return token < 3 ? "\r\n" : ((token - 2) % 30 == 0 ? " \r\n" : " "); }

// The cases vary white space and what follows the last frame. With a count of 0, the 30 further
// numbers would make a whole frame, yet none may be read. In the last case token 32 is the final
// one of 3 + 30, so the text ends right on a digit. GoogleTest builds test names from the case
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BothReaders,
    ::testing::Values(LayoutCase{"CrLfLines", 3, CrLfFrames},
                      LayoutCase{"OneLine", 3, [](int) { return std::string(" "); }},
                      LayoutCase{"OneNumberALine", 3, [](int) { return std::string("\n"); }},
                      LayoutCase{"TabsAndBlankLines", 2, [](int t) { return std::string(t % 2 ? "\t \n\n" : "\r\n\r\n  "); }},
                      LayoutCase{"TrailingNumbersIgnored", 2, [](int) { return std::string(" "); }, 7},
                      LayoutCase{"NoFrames", 0, [](int) { return std::string("\n"); }, 30},
                      LayoutCase{"NoSeparatorAtTheEnd", 1, [](int t) { return std::string(t == 32 ? "" : " "); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BothReaders, AcceptPlainNotationOnly)
{
    const std::string header = "25 1 1 ";
    // Ten spellings that must be read, among them a plus sign, a missing digit on either side of
    // the point, and leading zeros. Three copies fill the one frame the header announces.
    const std::string good = "+5 -2 1e2 .5 5. 1E-1 -0.75 0 007 2.5e+1 ";
    std::string body = good + good + good;  // 30 numbers
    const auto analyser = jointtrack::ParseAnalyserJointTrack(header + body, "plain.skd");
    ASSERT_TRUE(analyser.status.ok()) << analyser.status.message;
    const double expected[10] = {5, -2, 100, 0.5, 5, 0.1, -0.75, 0, 7, 25};
    for (int i = 0; i < 30; ++i) {
        // Three numbers make a joint and the expected values repeat after ten: number 14 is the z
        // of joint 4 and must equal expected[4], which is 5.
        const auto& joint = analyser.value->joints[i / 3];
        const double axes[3] = {joint.x, joint.y, joint.z};
        EXPECT_DOUBLE_EQ(axes[i % 3], expected[i % 10]) << i;
    }

    // The bad token stands first and 30 good numbers follow it. There are enough numbers for the
    // frame, so the refusal must come from the token and not from a short body.
    for (const char* bad : {"inf", "nan", "0x10", "1,5", "12abc", "--1", "+-1", "+", "-", ".", "1e", "1e999"}) {
        const auto outcome = jointtrack::ParseAnalyserJointTrack(header + bad + " " + good + good + good, "plain.skd");
        EXPECT_EQ(outcome.status.code, StatusCode::BadNumber) << bad;
        const auto skelvio = jointtrack::ParseSkelvioJointTrack(header + bad + " " + good + good + good, "plain.skd");
        EXPECT_EQ(skelvio.status.code, StatusCode::BadNumber) << bad;
    }
}

// A damaged text with the outcome for each reader. The codes are separate because the signed and
// unsigned header types disagree on a negative rate. An empty place is found in every message, and
// it is not looked for when the code is Ok.
struct DamageCase {
    const char* name;
    std::string text;
    StatusCode analyserCode;
    StatusCode skelvioCode;
    std::size_t framesKept;  // when the body was reached
    std::string place;       // expected in both messages
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsRefusedOrKeepsItsCompleteFrames)
{
    const DamageCase& c = GetParam();
    // A generic lambda, since the two readers return different types. An ASSERT in it leaves only
    // the lambda, so the second reader is still checked after the first has failed.
    const auto check = [&](const auto& outcome, StatusCode code, const char* reader) {
        SCOPED_TRACE(reader);
        EXPECT_EQ(outcome.status.code, code);
        if (code != StatusCode::Ok) {
            EXPECT_NE(outcome.status.message.find("damaged.skd"), std::string::npos) << outcome.status.message;
            EXPECT_NE(outcome.status.message.find(c.place), std::string::npos) << outcome.status.message;
            // The place is told, never the file's own words or bytes.
            for (const char ch : outcome.status.message)
                EXPECT_TRUE(ch >= ' ' && ch <= '~') << outcome.status.message;
            for (const char* word : {"abc", "x3", "25.5", "xxx", "777", "ELF"})
                EXPECT_EQ(outcome.status.message.find(word), std::string::npos) << outcome.status.message;
        }
        // Only a bad header leaves the value empty. With a short body, a bad number or success, it
        // is there and holds the complete frames.
        if (code == StatusCode::BadHeader) {
            EXPECT_FALSE(outcome.value.has_value());
        } else {
            ASSERT_TRUE(outcome.value.has_value());
            EXPECT_EQ(outcome.value->FramesRead(), c.framesKept);
        }
    };
    check(jointtrack::ParseAnalyserJointTrack(c.text, "damaged.skd"), c.analyserCode, "analyser");
    check(jointtrack::ParseSkelvioJointTrack(c.text, "damaged.skd"), c.skelvioCode, "skelvio");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamageCase{"Empty", "", StatusCode::BadHeader, StatusCode::BadHeader, 0, "frame rate"},
        DamageCase{"TextForTheCount", "25\r\nabc\r\n1\r\n", StatusCode::BadHeader, StatusCode::BadHeader, 0, "line 2: the frame count is not a whole number"},
        DamageCase{"EndsBeforeTheLoopCount", "25\n3\n", StatusCode::BadHeader, StatusCode::BadHeader, 0, "loop count"},
        DamageCase{"FractionalRate", "25.5 1 1", StatusCode::BadHeader, StatusCode::BadHeader, 0, "frame rate is not a whole number"},
        DamageCase{"NegativeCount", "25 -2 1 ", StatusCode::BadHeader, StatusCode::BadHeader, 0, "frame count"},
        DamageCase{"NegativeRate", "-25 0 1 ", StatusCode::Ok, StatusCode::BadHeader, 0, ""},
        DamageCase{"EndsInTheThirdFrame", "25\r\n3\r\n1\r\n\r\n" + BodyText(2) + "1 2 3\r\n", StatusCode::ShortBody,
                   StatusCode::ShortBody, 2, "2 of 3 frames read"},
        DamageCase{"WordInTheSecondFrame", "25\n3\n1\n" + BodyText(1) + "1 2 x3\n" + BodyText(1), StatusCode::BadNumber,
                   StatusCode::BadNumber, 1, "line 4: a value is not a number; 1 of 3 frames read"},
        DamageCase{"HugeCountInAShortFile", "25 2000000000 1 1 2 3", StatusCode::ShortBody, StatusCode::ShortBody, 0,
                   "0 of 2000000000 frames read"},
        DamageCase{"CountBeyond32Bits", "25 4294967296 1 ", StatusCode::BadHeader, StatusCode::BadHeader, 0,
                   "frame count is not a whole number"},
        DamageCase{"OverlongNumberInTheBody", "25 2 1 " + BodyText(1) + std::string(100000, '7') + " " + BodyText(1),
                   StatusCode::BadNumber, StatusCode::BadNumber, 1, "line 1: a value is not a number; 1 of 2 frames read"},
        DamageCase{"OverlongWordForTheRate", std::string(5000, 'x') + " 1 1 ", StatusCode::BadHeader, StatusCode::BadHeader,
                   0, "line 1: the frame rate is not a whole number"},
        DamageCase{"BinaryJunk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + "\xff\xfe 3 1", StatusCode::BadHeader,
                   StatusCode::BadHeader, 0, "frame rate"},
        DamageCase{"NulInsideANumberOfTheBody", "25 1 1 1 2" + std::string(1, '\0') + "5 " + BodyText(1),
                   StatusCode::BadNumber, StatusCode::BadNumber, 0, "is not a number; 0 of 1 frames read"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Markora file cut at any byte: the header is refused until it is whole, then the frames
// before the cut are kept with their values and the message counts them. Only a cut inside the
// very last number cannot be told from a shorter number.
TEST(BothReaders, FileCutAnywhereKeepsTheFramesBeforeTheCut)
{
    // Each frame takes two lines of 15 numbers: tokens 17 and 32 give a remainder of 14 and end a
    // line, the header tokens end one each.
    const std::string text = TrackText(3, [](int t) { return std::string(t < 3 ? "\r\n" : (t - 3) % 15 == 14 ? " \r\n" : " "); });
    const auto whole = jointtrack::ParseAnalyserJointTrack(text, "cut.skd");
    ASSERT_TRUE(whole.status.ok()) << whole.status.message;
    // Looks back from the end over the white space to the last digit, then to the space before
    // that number; one further is the number's first byte.
    const std::size_t lastToken = text.find_last_of(' ', text.find_last_not_of(" \r\n")) + 1;
    std::size_t keptBefore = 0;
    // The upper bound is included, so the last round reads the uncut file.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        const std::string piece = text.substr(0, cut);
        const auto analyser = jointtrack::ParseAnalyserJointTrack(piece, "cut.skd");
        const auto skelvio = jointtrack::ParseSkelvioJointTrack(piece, "cut.skd");
        ASSERT_EQ(analyser.value.has_value(), skelvio.value.has_value());
        if (!analyser.value) {
            EXPECT_EQ(analyser.status.code, StatusCode::BadHeader);
            EXPECT_EQ(skelvio.status.code, StatusCode::BadHeader);
            EXPECT_EQ(keptBefore, 0u) << "a shorter piece had a whole header";
            continue;
        }
        const std::size_t kept = analyser.value->FramesRead();
        EXPECT_EQ(skelvio.value->FramesRead(), kept);
        // A longer piece can never give fewer frames than a shorter one.
        EXPECT_GE(kept, keptBefore);
        keptBefore = kept;
        if (analyser.status.ok()) {
            EXPECT_EQ(kept, 3u);
            EXPECT_GT(cut, lastToken) << "only a cut inside the last number reads as whole";
        } else {
            EXPECT_EQ(analyser.status.code, StatusCode::ShortBody);
            EXPECT_EQ(skelvio.status.code, StatusCode::ShortBody);
            EXPECT_NE(analyser.status.message.find(std::to_string(kept) + " of 3 frames read"), std::string::npos)
                << analyser.status.message;
        }
        // A cut inside the last number leaves a readable but shorter one, such as 229 for 229.25.
        // The status is then Ok although the value may be wrong, so the last frame is left out and
        // only the 20 joints before it are compared.
        const std::size_t exact = analyser.status.ok() && cut < text.size() ? kept - 1 : kept;
        for (std::size_t i = 0; i < 10 * exact; ++i) {
            const auto& a = analyser.value->joints[i];
            const auto& w = whole.value->joints[i];
            ASSERT_TRUE(a.x == w.x && a.y == w.y && a.z == w.z) << "joint " << i;
            const auto& p = skelvio.value->points[i];
            ASSERT_TRUE(p.x == static_cast<float>(w.x) && p.y == static_cast<float>(w.y) && p.z == static_cast<float>(w.z));
        }
    }
    EXPECT_EQ(keptBefore, 3u);
}

// 4000000000 fits into 32 unsigned bits but is above 2147483647, the largest signed value, so the
// two readers must answer differently.
TEST(SkelvioReader, FourBillionFramesInAShortFileAllocateNothingAhead)
{
    const auto outcome = jointtrack::ParseSkelvioJointTrack("25 4000000000 1 1 2 3", "huge.skd");
    EXPECT_EQ(outcome.status.code, StatusCode::ShortBody);
    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(outcome.value->frameCount, 4000000000u);
    EXPECT_TRUE(outcome.value->points.empty());
    // Room for the announced count would be forty billion points. The capacity shows that the
    // reader goes by the data it has, at most one frame's ten points here.
    EXPECT_LE(outcome.value->points.capacity(), 10u);

    // Analyser's counts are 32-bit signed: four billion is refused in the header.
    EXPECT_EQ(jointtrack::ParseAnalyserJointTrack("25 4000000000 1 1 2 3", "huge.skd").status.code, StatusCode::BadHeader);
}

TEST(BothReaders, RefuseAFileThatCannotBeOpened)
{
    gait::test::TempDir dir;
    const auto missing = dir / "missing.skd";
    // The second path is a directory. On POSIX systems it can be opened for reading and fails only
    // at the read, so it is a case of its own beside the missing file.
    for (const auto& path : {missing, dir.path()}) {
        const auto analyser = jointtrack::ReadAnalyserJointTrack(path);
        EXPECT_EQ(analyser.status.code, StatusCode::CannotOpen);
        EXPECT_FALSE(analyser.value.has_value());
        EXPECT_NE(analyser.status.message.find(path.string()), std::string::npos) << analyser.status.message;
        const auto skelvio = jointtrack::ReadSkelvioJointTrack(path);
        EXPECT_EQ(skelvio.status.code, StatusCode::CannotOpen);
        EXPECT_FALSE(skelvio.value.has_value());
    }
    const auto file = dir / "good.skd";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. Binary mode keeps "\r\n" as it is on Windows.
    std::ofstream(file, std::ios::binary) << "25\r\n1\r\n1\r\n\r\n" << BodyText(1) << "\r\n";
    const auto read = jointtrack::ReadSkelvioJointTrack(file);
    ASSERT_TRUE(read.status.ok()) << read.status.message;
    EXPECT_EQ(read.value->points[9].z, static_cast<float>(Value(0, 9, 2)));
}

} // namespace
