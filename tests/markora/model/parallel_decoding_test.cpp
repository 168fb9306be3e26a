/*
 * Writes a recording of 20 numbered frames for each codec, compares the keyframe positions found
 * with a table, then opens a second source from the first. Both decode the same frames, one with
 * DecodeFrame and the other with DecodePixels, and must agree on pixels and header.
 */
#include "markora/model/avi_frame_source.h"

#include "avi_fixtures.h"
#include "markora/model/frame_image.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace markora {
namespace {

using aviwriter::Codec;

TEST(ParallelDecoding, KeyframesSecondDecodersAndPixelOnlyDecodes)
{
    struct Case {
        std::string name;
        aviwriter::Options options;
        std::vector<int> keyframes;
    };
    const Case cases[] = {
        {"raw", {.codec = Codec::RawBgr24}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"mjpeg", {.codec = Codec::Mjpeg}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"h264", {.codec = Codec::H264, .keyframeInterval = 8}, {0, 8, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gait::test::TempDir dir;
        test::WriteNumberedAvi(dir / "n.avi", c.options, 20);
        CAviFrameSource source((dir / "n.avi").string());
        EXPECT_EQ(source.KeyframePositions(), c.keyframes);

        const auto other = source.OpenAnother();
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->GetFrameCount(), 20);
        CFrameImage full;
        CFrameImage pixels;
        // A mark that DecodePixels must leave alone: 99 still standing after each frame shows that
        // it did not refill the histograms.
        pixels.histograms[1][7] = 99;
        // A jump ahead, a jump back and a single step. With H.264 keyframes at 0, 8 and 16, going
        // from 13 to 2 crosses keyframe 8 backwards.
        for (int f : {13, 2, 3}) {
            ASSERT_EQ(source.DecodeFrame(f, full), S_OK);
            ASSERT_EQ(other->DecodePixels(f, pixels), S_OK);
            EXPECT_EQ(pixels.pixels, full.pixels) << f;
            EXPECT_EQ(pixels.header, full.header) << f;
            EXPECT_EQ(pixels.histograms[1][7], 99u) << "histograms stay";
        }
        // Positions run from 0 to 19, so 20 is the first one past the end.
        EXPECT_EQ(other->DecodePixels(20, pixels), AVIERR_FILEREAD);
    }
    EXPECT_EQ(CAviFrameSource().OpenAnother(), nullptr);
    EXPECT_TRUE(CAviFrameSource().KeyframePositions().empty());
}

} // namespace
} // namespace markora
