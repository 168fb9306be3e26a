#include "markora/model/avi_frame_source.h"

#include "avi_fixtures.h"
#include "markora/model/frame_image.h"
#include "markora/model/segmentation.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace markora {
namespace {

using aviwriter::Codec;
using test::CodecCase;

// 150 rows: nine whole bands of 16 and six rows below them.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

/// A scene that puts the chroma test on its edge: the top third is noise around red = green
/// (red from green − 6 to green + 3 in every pixel), the middle a green floor with three red
/// discs moving across, the bottom a floor that drifts towards red = green from frame to frame.
test::Picture EdgeScene(int f)
{
    std::mt19937 random(static_cast<unsigned>(f) + 1);
    test::Picture p(kWidth, kHeight, 60, 120, 80);
    for (int y = 0; y < kHeight / 3; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int green = 90 + static_cast<int>(random() % 60);
            const int red = green - 6 + static_cast<int>(random() % 10);
            p.Set(x, y, static_cast<std::uint8_t>(random() % 200), static_cast<std::uint8_t>(green),
                  static_cast<std::uint8_t>(red));
        }
    for (int m = 0; m < 3; ++m) {
        const int cx = 20 + (f * (m + 3) + 50 * m) % 160;
        const int cy = 60 + 12 * m;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (dx * dx + dy * dy <= 16)
                    p.Set(cx + dx, cy + dy, 30, 30, static_cast<std::uint8_t>(240 - 6 * (dx * dx + dy * dy)));
    }
    const int gap = std::max(0, 30 - 2 * f);
    p.Fill(0, 110, kWidth, kHeight, 90, static_cast<std::uint8_t>(100 + gap), 100);
    return p;
}

class CandidateRows : public ::testing::TestWithParam<CodecCase> {};

// Rows given are the full decode's rows byte for byte; rows left out are all zero and hold no
// pixel whose red exceeds its green in the full decode; segmenting the given rows finds what
// segmenting the full decode finds. And rows are left out: the edge scene's floor is far from red.
TEST_P(CandidateRows, HoldEveryRedPixelAsTheFullDecodeHasIt)
{
    constexpr int kFrames = 24;
    gait::test::TempDir dir;
    const auto path = dir / "edge.avi";
    aviwriter::Options options = GetParam().options;
    options.width = kWidth;
    options.height = kHeight;
    test::WriteAvi(path, options, kFrames, EdgeScene);

    CAviFrameSource full(path.string());
    const auto pass = full.OpenForPass(1);
    ASSERT_NE(pass, nullptr);
    CFrameImage expected;
    CFrameImage fast;
    std::vector<std::uint8_t> rows;
    int left = 0;
    const std::size_t rowBytes = kWidth * 4;
    for (int f = 0; f < kFrames; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(full.DecodePixels(f, expected), S_OK);
        ASSERT_EQ(pass->DecodeCandidateRows(f, fast, rows), S_OK);
        ASSERT_EQ(fast.header, expected.header);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kHeight));
        ASSERT_EQ(fast.pixels.size(), expected.pixels.size());
        for (int y = 0; y < kHeight; ++y) {
            const auto want = expected.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
            const auto got = fast.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
            if (rows[static_cast<std::size_t>(y)]) {
                EXPECT_TRUE(std::equal(want, want + rowBytes, got)) << "row " << y;
                continue;
            }
            ++left;
            EXPECT_TRUE(std::all_of(got, got + rowBytes, [](std::uint8_t b) { return b == 0; })) << "row " << y;
            for (int x = 0; x < kWidth; ++x)
                EXPECT_LE(want[x * 4 + 2], want[x * 4 + 1]) << "red pixel " << x << ", " << y << " left out";
        }
        CMarkerList wanted;
        CMarkerList found;
        expected.Segment(wanted);
        SegmentPixels(fast.pixels.data(), kWidth, kHeight, found, rows.data());
        EXPECT_EQ(found, wanted);
    }
    EXPECT_GT(left, kFrames * 20) << "the floor's rows are left out";
}

INSTANTIATE_TEST_SUITE_P(Codecs, CandidateRows,
    ::testing::Values(CodecCase{"H264", {.codec = Codec::H264, .bFrames = 2, .keyframeInterval = 10}},
                      CodecCase{"Mjpeg420", {.codec = Codec::Mjpeg}},
                      CodecCase{"Mjpeg444", {.codec = Codec::Mjpeg, .mjpegChroma444 = true}},
                      CodecCase{"Mpeg4", {.codec = Codec::Mpeg4, .bFrames = 2, .keyframeInterval = 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pass decoder on threads of its own gives every frame's picture, in order and after a jump
// back, on closed and open groups of pictures (IDR and non-IDR keyframes).
TEST(PassDecoder, ThreadedDecodingIsFrameExact)
{
    const CodecCase cases[] = {
        {"h264 closed", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 12}},
        {"h264 open", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 12, .closedGop = false}},
        {"mpeg4 open", {.codec = Codec::Mpeg4, .bFrames = 2, .keyframeInterval = 10}},
    };
    constexpr int kFrames = 40;
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.name);
        gait::test::TempDir dir;
        test::WriteNumberedAvi(dir / "n.avi", c.options, kFrames);
        CAviFrameSource source((dir / "n.avi").string());
        const auto pass = source.OpenForPass(3);
        ASSERT_NE(pass, nullptr);
        CFrameImage image;
        for (int f : {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 2, 3, 4, 38, 39}) {
            ASSERT_EQ(pass->DecodePixels(f, image), S_OK) << f;
            EXPECT_EQ(test::ReadNumber(image), f);
        }
        EXPECT_EQ(pass->DecodePixels(kFrames, image), AVIERR_FILEREAD);
    }
}

// An HD source opened for the window decodes on frame threads of its own; jumps and steps
// still give every frame's own picture.
TEST(HdSource, DecoderThreadsAreFrameExact)
{
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        gait::test::TempDir dir;
        test::WriteNumberedAvi(dir / "hd.avi", {.codec = Codec::H264, .width = 1280, .height = 720, .bFrames = 3,
                                                .keyframeInterval = 12, .closedGop = closed}, 40);
        CAviFrameSource source((dir / "hd.avi").string());
        CFrameImage image;
        for (int f : {13, 14, 15, 16, 2, 3, 30, 31, 32, 33, 34, 0, 1, 39, 24}) {
            ASSERT_EQ(source.DecodeFrame(f, image), S_OK) << f;
            EXPECT_EQ(test::ReadNumber(image), f);
        }
    }
}

} // namespace
} // namespace markora
