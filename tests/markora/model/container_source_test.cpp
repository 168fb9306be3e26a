/*
 * Writes numbered pictures into several containers and codecs and reads the numbers back to prove
 * which frame was decoded. For each case, one source is read in order, a second one in shuffled
 * order, and a pass decoder opened from the first reads chunk by chunk. Frame count, rate and
 * times are checked before decoding starts.
 */
#include "markora/model/avi_frame_source.h"

#include "avi_fixtures.h"
#include "markora/model/frame_image.h"
#include "markora/model/frame_pipeline.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace markora {
namespace {

using aviwriter::Codec;
using aviwriter::FileFormat;

// Phone and camera containers: frames are the pictures in the order shown, at their own
// times, turned upright; asked for in order, at random and by pass decoders from each keyframe.
TEST(ContainerSource, FramesArePicturesInTheOrderShown)
{
    struct Case {
        const char* name;
        const char* file;
        aviwriter::Options options;
    };
    const Case cases[] = {
        {"mp4 h264 b-frames", "a.mp4", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 8, .format = FileFormat::Mp4}},
        {"mov hevc b-frames", "a.mov", {.codec = Codec::Hevc, .bFrames = 3, .keyframeInterval = 8, .format = FileFormat::Mov}},
        {"mkv mjpeg", "a.mkv", {.codec = Codec::Mjpeg, .format = FileFormat::Mkv}},
        {"mkv mpeg4 b-frames", "a.mkv", {.codec = Codec::Mpeg4, .bFrames = 2, .keyframeInterval = 8, .format = FileFormat::Mkv}},
        {"mov h264 turned 90", "a.mov", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 8, .format = FileFormat::Mov, .rotation = 90}},
        {"mp4 h264 turned 270", "a.mp4", {.codec = Codec::H264, .keyframeInterval = 8, .format = FileFormat::Mp4, .rotation = 270}},
        {"mov mjpeg turned 180", "a.mov", {.codec = Codec::Mjpeg, .format = FileFormat::Mov, .rotation = 180}},
        {"mp4 h264 variable rate", "a.mp4", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 8, .format = FileFormat::Mp4, .variableRate = true}},
        {"mkv hevc variable rate", "a.mkv", {.codec = Codec::Hevc, .keyframeInterval = 8, .format = FileFormat::Mkv, .variableRate = true}},
    };
    constexpr int kFrames = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the sources and the pass decoder, so it is destroyed after them and the
        // directory is removed only once they are gone. A directory for each case also lets cases
        // share a file name.
        gait::test::TempDir dir;
        const auto path = dir / c.file;
        test::WriteNumberedAvi(path, c.options, kFrames);

        CAviFrameSource source(path.string());
        ASSERT_EQ(source.GetFrameCount(), kFrames);
        EXPECT_NEAR(source.FramesPerSecond(), 25, 0.5);
        EXPECT_EQ(source.RateVaries(), c.options.variableRate);
        // Ticks are fiftieths of a second, so tick 2 is 0.04 s. Going through FrameTicks gives the
        // expected times for constant and variable rate alike.
        for (int f = 0; f < kFrames; ++f)
            EXPECT_NEAR(source.FrameSeconds(f), aviwriter::FrameTicks(c.options, f) / 50.0, 1e-3) << f;

        // Turned recordings must also come out as 64 by 48, so a missed quarter turn fails on size
        // and a missed half turn on the number. A failing ASSERT leaves only this lambda; the
        // calling loop goes on with the next frame.
        const auto check = [](CFrameSource& s, int f, bool whole) {
            CFrameImage image;
            ASSERT_EQ(whole ? s.DecodeFrame(f, image) : s.DecodePixels(f, image), S_OK) << f;
            EXPECT_EQ(image.Width(), 64);
            EXPECT_EQ(image.Height(), 48);
            EXPECT_EQ(test::ReadNumber(image), f) << f;
        };
        for (int f = 0; f < kFrames; ++f)
            check(source, f, true);
        std::vector<int> order(kFrames);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(3));
        // A fresh source, so the shuffled reads do not start from the state the ordered reads left
        // behind. The fixed seed repeats the same order with the same library.
        CAviFrameSource random(path.string());
        for (int f : order)
            check(random, f, true);
        CFrameImage image;
        // Valid frames run from 0 to 29, so kFrames is the first one past the end.
        EXPECT_EQ(random.DecodeFrame(kFrames, image), AVIERR_FILEREAD);

        const std::vector<int> keys = source.KeyframePositions();
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(keys.front(), 0);
        const auto pass = source.OpenForPass(2);
        ASSERT_NE(pass, nullptr);
        const std::vector<FrameChunk> chunks = ChunksAtKeyframes(keys, kFrames, 1);
        // Chunks run from last to first, so every chunk after the first one decoded begins with a
        // jump back. Inside a chunk frames ascend, and end is exclusive.
        for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk)
            for (int f = chunk->first; f < chunk->end; ++f)
                check(*pass, f, false);
    }
}

} // namespace
} // namespace markora
