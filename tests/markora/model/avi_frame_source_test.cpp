/*
 * Tests CAviFrameSource on small AVI files written into a temporary folder. Most tests write
 * numbered pictures, decode frames in some order and read the number back, which proves that frame
 * f is really the picture written at f. Others edit the file's bytes first, through FileText,
 * PutU32 and Spit, to forge headers, damage frames or cut the file short. A rule checked
 * throughout is that a failed decode returns an error code and leaves the caller's image as it
 * was. Some tests also hand the source to a CVideoStream or open pass decoders from it.
 */
#include "markora/model/avi_frame_source.h"

#include "avi_fixtures.h"
#include "markora/model/frame_image.h"
#include "markora/model/frame_pipeline.h"
#include "markora/model/video_stream.h"
#include "support/temp_dir.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <numeric>
#include <random>
#include <string>

namespace markora {
namespace {

using aviwriter::Codec;
using test::CodecCase;
using test::NumberedPicture;
using test::Picture;
using test::ReadNumber;

using gait::test::FileText;

// Binary mode keeps line-end bytes from being translated, which would shift chunks on Windows. An
// existing file is replaced.
void Spit(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites four bytes in place, lowest byte first as AVI stores numbers: 0x01020304 becomes 04
// 03 02 01. The length stays the same, so other offsets remain valid, and at() throws if the field
// runs past the end.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((v >> (8 * i)) & 0xff);
}

/// Offset of the data of the first chunk with this id.
std::size_t ChunkData(const std::string& bytes, const char* id, std::size_t from = 0)
{
    const std::size_t at = bytes.find(id, from);
    EXPECT_NE(at, std::string::npos) << id;
    // A chunk starts with a four-byte id and a four-byte size, so its data begins 8 bytes after
    // the id.
    return at + 8;
}

// Noise without any pattern makes a swapped channel, a flipped picture or a shifted row visible.
// The seed fixes the bytes, so the same picture can be made again.
Picture RandomPicture(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    Picture p(w, h);
    for (auto& b : p.bgr)
        b = static_cast<std::uint8_t>(rng());
    return p;
}

TEST(AviFrameSource, RawPicturesComeBackExactlyWithHeaderAndHistograms)
{
    gait::test::TempDir dir;
    // A row of 16 pixels is 48 bytes and needs no padding, while 13 pixels are 39 bytes, padded to
    // 40 in the file. The second size therefore catches a reader that ignores row padding.
    for (const auto& [w, h] : {std::pair{16, 12}, std::pair{13, 7}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto path = dir / ("raw" + std::to_string(w) + ".avi");
        std::vector<Picture> pictures;
        for (int f = 0; f < 3; ++f)
            pictures.push_back(RandomPicture(w, h, 7 + f));
        // One pure red pixel at the top left gives a fixed value for the byte order check at the
        // end.
        pictures[0].Set(0, 0, 0, 0, 255);
        test::WriteAvi(path, {.codec = Codec::RawBgr24, .width = w, .height = h}, 3,
                       [&](int f) { return pictures[f]; });

        CAviFrameSource source(path.string());
        ASSERT_TRUE(source.HasFile() && source.HasStream());
        EXPECT_EQ(source.GetFrameCount(), 3);
        // Going from 2 back to 1 covers a backward step as well as a jump.
        for (int f : {0, 2, 1}) {
            CFrameImage image;
            ASSERT_EQ(source.DecodeFrame(f, image), S_OK);
            // The header describes the file's 24-bit picture although the decoded pixels take four
            // bytes each. The image size counts padded rows: for 13 by 7 it is 40 * 7 = 280.
            const BitmapInfoHeader expected{40, w, h, 1, 24, 0, static_cast<std::uint32_t>(((w * 3 + 3) & ~3) * h),
                                            0, 0, 0, 0};
            EXPECT_EQ(image.header, expected);
            ColourHistograms counts{};
            std::vector<std::uint8_t> bgra;
            // The expected pixels and counts are built from the picture as written, with a fourth
            // byte of 0 after each blue, green and red.
            for (std::size_t i = 0; i < pictures[f].bgr.size(); i += 3) {
                for (int c = 0; c < 3; ++c) {
                    bgra.push_back(pictures[f].bgr[i + c]);
                    ++counts[c][pictures[f].bgr[i + c]];
                }
                bgra.push_back(0);
            }
            EXPECT_EQ(image.pixels, bgra);
            EXPECT_EQ(image.histograms, counts);
            // Each pixel counts once in each channel, so a channel adds up to 16 * 12 = 192 or 13
            // * 7 = 91. Counting padding bytes would break this.
            for (const auto& channel : image.histograms)
                EXPECT_EQ(std::accumulate(channel.begin(), channel.end(), 0u), static_cast<unsigned>(w * h));
        }
        CFrameImage first;
        ASSERT_EQ(source.DecodeFrame(0, first), S_OK);
        EXPECT_EQ(std::vector<std::uint8_t>(first.pixels.begin(), first.pixels.begin() + 4),
                  (std::vector<std::uint8_t>{0x00, 0x00, 0xFF, 0x00}));
    }
}

TEST(AviFrameSource, FrameRateIsTheFilesOwn)
{
    gait::test::TempDir dir;
    for (const int rate : {30, 50}) {
        const auto path = dir / ("rate" + std::to_string(rate) + ".avi");
        test::WriteAvi(path, {.width = 16, .height = 8, .framesPerSecond = rate}, 4, [](int) { return Picture(16, 8); });
        EXPECT_DOUBLE_EQ(CAviFrameSource(path.string()).FramesPerSecond(), rate);
    }
    // A source with nothing open reports a rate of 0.
    EXPECT_EQ(CAviFrameSource().FramesPerSecond(), 0);
}

// Runs its test once for each CodecCase in the list given to INSTANTIATE_TEST_SUITE_P.
class EveryCodec : public ::testing::TestWithParam<CodecCase> {};

// Frames asked for in order, at random, backwards and again in order give the same pictures,
// each the one written at that number; the next frame never costs a seek.
TEST_P(EveryCodec, FrameExactRandomAccess)
{
    constexpr int kFrames = 50;
    gait::test::TempDir dir;
    const auto path = dir / "clip.avi";
    test::WriteNumberedAvi(path, GetParam().options, kFrames);

    CAviFrameSource sequential(path.string());
    ASSERT_EQ(sequential.GetFrameCount(), kFrames);
    // The frames decoded in order serve as the reference for the later random access, compared bit
    // for bit and not only by number.
    std::vector<CFrameImage> expected(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(sequential.DecodeFrame(f, expected[f]), S_OK) << f;
        EXPECT_EQ(ReadNumber(expected[f]), f);
    }
    // The first decode on a fresh source counts as a seek, so a full pass in order ends at 1 and
    // not 0.
    EXPECT_EQ(sequential.SeekCount(), 1);

    CAviFrameSource random(path.string());
    // With a keyframe interval of 12, the list visits 12, 24, 36 and 48 and frames beside them,
    // where an open GOP or reordered B-frames can give the neighbour's picture. It must end at 33,
    // because the loop below goes on from 34.
    const int order[] = {37, 5, 36, 12, 13, 49, 0, 24, 23, 11, 48, 25, 26, 1, 30, 29, 47, 10, 9, 8, 31, 32, 33};
    for (int f : order) {
        CFrameImage image;
        ASSERT_EQ(random.DecodeFrame(f, image), S_OK) << f;
        EXPECT_EQ(ReadNumber(image), f);
        EXPECT_TRUE(image == expected[f]) << "frame " << f << " differs from the sequential decode";
    }
    // Taken after frame 33, so frames 34 to 49 are each the next one and may not add to the count.
    const int seeks = random.SeekCount();
    CFrameImage next;
    for (int f = 34; f < kFrames; ++f) {
        ASSERT_EQ(random.DecodeFrame(f, next), S_OK);
        EXPECT_TRUE(next == expected[f]) << f;
    }
    EXPECT_EQ(random.SeekCount(), seeks);
}

// Size and frame rate stay at the writer's defaults. An empty closedGop leaves that setting
// unstated, which differs from passing false.
aviwriter::Options Make(Codec codec, int bFrames = 0, std::optional<bool> closedGop = {}, bool chroma444 = false)
{
    return {.codec = codec, .mjpegChroma444 = chroma444, .bFrames = bFrames, .keyframeInterval = 12,
            .closedGop = closedGop};
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Codecs, EveryCodec,
                         ::testing::Values(CodecCase{"Raw", Make(Codec::RawBgr24)},
                                           CodecCase{"Mjpeg420", Make(Codec::Mjpeg)},
                                           CodecCase{"Mjpeg444", Make(Codec::Mjpeg, 0, {}, true)},
                                           CodecCase{"Mpeg4", Make(Codec::Mpeg4)},
                                           CodecCase{"Mpeg4BFramesOpenGop", Make(Codec::Mpeg4, 2)},
                                           CodecCase{"Mpeg4BFramesClosedGop", Make(Codec::Mpeg4, 2, true)},
                                           CodecCase{"H264", Make(Codec::H264)},
                                           CodecCase{"H264BFrames", Make(Codec::H264, 3)},
                                           CodecCase{"H264BFramesOpenGop", Make(Codec::H264, 3, false)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AviFrameSource, FrameOutsideTheStreamFailsAndKeepsTheImage)
{
    gait::test::TempDir dir;
    const auto path = dir / "ten.avi";
    test::WriteNumberedAvi(path, Make(Codec::H264, 3), 10);
    CAviFrameSource source(path.string());
    ASSERT_EQ(source.GetFrameCount(), 10);
    CFrameImage image;
    ASSERT_EQ(source.DecodeFrame(9, image), S_OK);
    const CFrameImage before = image;
    // 10 is the first number past the end, -1 lies before the start, and 1 << 30 would overflow
    // careless time arithmetic. None of them may disturb the source, which decodes frame 3
    // afterwards.
    for (int f : {10, -1, 1 << 30}) {
        EXPECT_EQ(source.DecodeFrame(f, image), AVIERR_FILEREAD) << f;
        EXPECT_TRUE(image == before);
    }
    ASSERT_EQ(source.DecodeFrame(3, image), S_OK);
    EXPECT_EQ(ReadNumber(image), 3);
}

// A stream header may say the stream starts later than the file; frame 0 is still its first.
TEST(AviFrameSource, StreamStartOffsetDoesNotShiftFrameNumbers)
{
    gait::test::TempDir dir;
    for (Codec codec : {Codec::Mjpeg, Codec::Mpeg4}) {
        const auto path = dir / "offset.avi";
        test::WriteNumberedAvi(path, Make(codec, codec == Codec::Mpeg4 ? 2 : 0), 30);
        std::string bytes = FileText(path);
        // Byte 28 of the stream header holds the stream's start, here set to 5. A reader that
        // subtracted or added it would show a picture five numbers off.
        PutU32(bytes, ChunkData(bytes, "strh") + 28, 5);
        Spit(path, bytes);
        CAviFrameSource source(path.string());
        CFrameImage image;
        for (int f : {0, 1, 2, 17, 29, 4, 13}) {
            ASSERT_EQ(source.DecodeFrame(f, image), S_OK) << f;
            EXPECT_EQ(ReadNumber(image), f);
        }
    }
}

// Capture programs write an empty chunk for a frame they dropped, frame-rate conversions one for
// a repeated frame; it shows the picture before. Asked for in order, at random, and by pass
// decoders that start at each keyframe (the workers of a whole-file pass, whose chunks begin
// and end beside runs of empty chunks).
TEST(AviFrameSource, EmptyChunksRepeatThePictureBefore)
{
    struct Case {
        const char* name;
        aviwriter::Options options;
        std::vector<bool> empty; // per frame
    };
    // The file opens with an empty chunk, so frame 0 has no picture before it. The shown pictures
    // run -1, 0, 1, 2, 2, 2, 3, 4, 5, 5, 6, 7.
    const std::vector<bool> dropped = {true, false, false, false, true, true, false, false, false, true, false, false};
    std::vector<bool> converted(60);
    // Frames 0 and 59 always hold pictures. The rules overlap to give runs of different length,
    // such as 8 alone, 10 and 11, and 24 to 26.
    for (int f = 1; f < 59; ++f)
        converted[f] = f % 7 == 3 || f % 7 == 4 || f % 9 == 8;
    const Case cases[] = {
        {"mjpeg", {.codec = Codec::Mjpeg}, dropped},
        {"h264", {.codec = Codec::H264, .keyframeInterval = 8}, converted},
        {"h264 b-frames", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 8}, converted},
        {"h264 b-frames open", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 8, .closedGop = false}, converted},
        {"mpeg4 b-frames open", {.codec = Codec::Mpeg4, .bFrames = 2, .keyframeInterval = 8}, converted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gait::test::TempDir dir;
        const auto path = dir / "repeats.avi";
        const int frames = static_cast<int>(c.empty.size());
        std::vector<int> shows; // the picture each frame shows, counted from 0; -1: none yet
        {
            // The block ends the writer's life before any source opens the file.
            aviwriter::AviWriter writer(path, c.options);
            int pictures = 0;
            for (int f = 0; f < frames; ++f) {
                if (c.empty[f])
                    writer.WriteRepeat();
                else
                    writer.WriteFrame(NumberedPicture(64, 48, pictures++).bgr);
                // An empty chunk leaves the counter alone, so the frame repeats the last picture's
                // index. Before the first picture this gives 0 - 1 = -1.
                shows.push_back(pictures - 1);
            }
            writer.Finish();
        }
        // The decode step is passed in so that DecodeFrame and DecodePixels face the same
        // expectations. A failed ASSERT leaves only this lambda, and the loops that call it carry
        // on.
        const auto check = [&shows](CFrameSource& source, int f, auto decode) {
            CFrameImage image;
            const HRESULT r = decode(source, f, image);
            // With no picture to repeat, the frame has to fail and not show a blank or a later
            // picture.
            if (shows[f] < 0) {
                EXPECT_EQ(r, AVIERR_FILEREAD) << f;
                return;
            }
            ASSERT_EQ(r, S_OK) << f;
            EXPECT_EQ(ReadNumber(image), shows[f]) << f;
        };
        const auto frame = [](CFrameSource& s, int f, CFrameImage& image) { return s.DecodeFrame(f, image); };
        const auto pixels = [](CFrameSource& s, int f, CFrameImage& image) { return s.DecodePixels(f, image); };

        CAviFrameSource source(path.string());
        ASSERT_EQ(source.GetFrameCount(), frames);
        for (int f = 0; f < frames; ++f)
            check(source, f, frame);
        std::vector<int> order(static_cast<std::size_t>(frames));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(5));
        CAviFrameSource random(path.string());
        for (int f : order)
            check(random, f, frame);

        // Each chunk covers the frames from first up to, but not including, end.
        const std::vector<FrameChunk> chunks = ChunksAtKeyframes(source.KeyframePositions(), frames, 1);
        for (const unsigned threads : {1u, 3u}) {
            SCOPED_TRACE(threads);
            const auto pass = source.OpenForPass(threads);
            ASSERT_NE(pass, nullptr);
            // Taking the chunks from last to first makes the pass decoder jump back at each new
            // chunk, so it can't lean on a picture left over from the chunk before.
            for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk)
                for (int f = chunk->first; f < chunk->end; ++f)
                    check(*pass, f, pixels);
        }
    }
}

TEST(AviFrameSource, FilesWithoutUsableVideoAreRefused)
{
    gait::test::TempDir dir;
    // Five audio streams make the video the sixth stream, one beyond those searched. The file is
    // otherwise valid, and the four-stream variant below must open.
    test::WriteAvi(dir / "hidden.avi", {.width = 16, .height = 16, .audioStreamsBefore = 5}, 2,
                   [](int) { return Picture(16, 16, 1, 2, 3); });
    aviwriter::WriteAudioOnlyAvi(dir / "audio.avi", 0.5);
    Spit(dir / "text.avi", "This is a text file, not a recording.\n");
    Spit(dir / "empty.avi", "");
    test::WriteNumberedAvi(dir / "good.avi", {.width = 16, .height = 16}, 2);
    // The first 60 bytes of a good file start like an AVI but stop within the headers.
    Spit(dir / "header-only.avi", FileText(dir / "good.avi").substr(0, 60));

    for (const char* file : {"missing.avi", "hidden.avi", "audio.avi", "text.avi", "empty.avi", "header-only.avi"}) {
        SCOPED_TRACE(file);
        CAviFrameSource source;
        EXPECT_EQ(source.Open((dir / file).string()), E_FAIL);
        EXPECT_FALSE(source.HasFile());
        EXPECT_FALSE(source.HasStream());
        EXPECT_EQ(source.name, "");
        EXPECT_EQ(source.GetFrameCount(), 0);
        CFrameImage image;
        // Without an open stream the error is AVIERR_NOCOMPRESSOR, not the AVIERR_FILEREAD given
        // for a frame out of range.
        EXPECT_EQ(source.DecodeFrame(0, image), AVIERR_NOCOMPRESSOR);
        EXPECT_TRUE(image == CFrameImage{});
        EXPECT_EQ(source.ProbeAllFrames(), AVIERR_NOCOMPRESSOR);
    }

    // The fifth stream is still searched.
    test::WriteAvi(dir / "fifth.avi", {.width = 16, .height = 16, .audioStreamsBefore = 4}, 2,
                   [](int) { return Picture(16, 16, 1, 2, 3); });
    CAviFrameSource fifth((dir / "fifth.avi").string());
    CFrameImage image;
    ASSERT_EQ(fifth.DecodeFrame(1, image), S_OK);
    EXPECT_EQ(image.pixels[0], 1);
    EXPECT_EQ(image.pixels[2], 3);
}

TEST(AviFrameSource, OpenFailureAfterSuccessLeavesNothingOpen)
{
    gait::test::TempDir dir;
    test::WriteNumberedAvi(dir / "good.avi", {.width = 16, .height = 16}, 4);
    CAviFrameSource source((dir / "good.avi").string());
    ASSERT_TRUE(source.HasFile());
    // A failed Open closes the earlier file too, so its frames can't be taken for those of the new
    // path. The source can still be opened again.
    EXPECT_EQ(source.Open((dir / "missing.avi").string()), E_FAIL);
    EXPECT_FALSE(source.HasFile() || source.HasStream());
    ASSERT_EQ(source.Open((dir / "good.avi").string()), S_OK);
    EXPECT_EQ(source.Close(), S_OK);
    EXPECT_FALSE(source.HasFile() || source.HasStream());
    EXPECT_EQ(source.GetFrameCount(), 0);
}

TEST(AviFrameSource, NameIsThePathCutAtItsLastDot)
{
    gait::test::TempDir dir;
    std::filesystem::create_directories(dir / "take.2");
    // The last dot is looked for in the whole path, folders included. A file without an extension
    // inside take.2 is therefore cut within the folder's name, leaving take.
    const std::pair<std::string, std::string> cases[] = {
        {"walk.avi", "walk"},
        {"take.2/walk.left.avi", "take.2/walk.left"},
        {"take.2/noext", "take"},
    };
    test::WriteNumberedAvi(dir / "plain", {.width = 16, .height = 16}, 1);
    for (const auto& [file, name] : cases) {
        std::filesystem::copy_file(dir / "plain", dir / file);
        CAviFrameSource source((dir / file).string());
        EXPECT_EQ(source.name, (dir / name).string());
    }
    // A path without any dot stays whole.
    CAviFrameSource whole;
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The folder's own path might hold a dot, so the file is opened by its bare name from inside
    // the folder. The old working directory is restored before anything is checked, and before the
    // temporary folder goes away.
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(whole.Open("plain"), S_OK);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(whole.name, "plain");
}

TEST(AviFrameSource, TruncatedFileGivesTheFramesThatAreThere)
{
    gait::test::TempDir dir;
    constexpr int kFrames = 30;
    const auto path = dir / "full.avi";
    test::WriteNumberedAvi(path, {.codec = Codec::RawBgr24, .width = 64, .height = 48}, kFrames);
    const std::string bytes = FileText(path);
    CAviFrameSource full(path.string());
    std::vector<CFrameImage> expected(kFrames);
    for (int f = 0; f < kFrames; ++f)
        ASSERT_EQ(full.DecodeFrame(f, expected[f]), S_OK);

    // A raw picture takes 64 * 48 * 3 = 9216 bytes, so the cut at 9000 can't hold even one. The
    // cut 100 bytes before the end loses only the tail, and the half cut keeps the early pictures.
    for (const std::size_t cut : {bytes.size() / 2, bytes.size() - 100, std::size_t{9000}}) {
        SCOPED_TRACE(cut);
        const auto cutPath = dir / ("cut" + std::to_string(cut) + ".avi");
        Spit(cutPath, bytes.substr(0, cut));
        CAviFrameSource source(cutPath.string());
        // Refusing a cut file is allowed; the checks below apply to files that open.
        if (!source.HasStream())
            continue;
        EXPECT_LE(source.GetFrameCount(), kFrames);
        CFrameImage image;
        int decoded = 0;
        // Early and late frames alternate, so a failure near the end is followed by frames that
        // should still decode.
        for (int f : {0, 1, 2, 29, 28, 14, 15, 3, 27}) {
            const CFrameImage before = image;
            const HRESULT r = source.DecodeFrame(f, image);
            if (r == S_OK) {
                ++decoded;
                EXPECT_TRUE(image == expected[f]) << f;
            } else {
                EXPECT_EQ(r, AVIERR_FILEREAD) << f;
                EXPECT_TRUE(image == before) << f;
            }
        }
        // Half the file still holds frames 0 to 3, so an opened source that decodes fewer than
        // three has given up too early.
        if (cut >= bytes.size() / 2) {
            EXPECT_GE(decoded, 3);
        }
    }
}

TEST(AviFrameSource, DamagedFrameFailsAndKeepsTheImage)
{
    gait::test::TempDir dir;
    const auto path = dir / "mjpeg.avi";
    test::WriteNumberedAvi(path, {.codec = Codec::Mjpeg, .width = 64, .height = 48}, 10);
    std::string bytes = FileText(path);
    std::size_t chunk = bytes.find("movi");
    // Six finds, for frames 0 to 5, leave the offset at the id of frame 5's chunk. Searching from
    // 4 bytes further on skips the id just found.
    for (int f = 0; f <= 5; ++f)
        chunk = bytes.find("00dc", chunk + 4);
    std::uint32_t size = 0;
    std::memcpy(&size, &bytes.at(chunk + 4), 4);
    // Only the data is zeroed. The id and size stay, so the chunks after it are still found and
    // just this one picture is broken.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(chunk + 8), size, '\0');
    Spit(path, bytes);

    CAviFrameSource source(path.string());
    CFrameImage image;
    // The first round reaches frame 5 as the next frame after 4, the second jumps to it from 2.
    // Both ways must report the damage, and frame 6 must decode afterwards.
    for (int order : {0, 1}) {
        SCOPED_TRACE(order == 0 ? "in order" : "by seeking");
        ASSERT_EQ(source.DecodeFrame(order == 0 ? 4 : 2, image), S_OK);
        const CFrameImage before = image;
        EXPECT_EQ(source.DecodeFrame(5, image), AVIERR_FILEREAD);
        EXPECT_TRUE(image == before);
        ASSERT_EQ(source.DecodeFrame(6, image), S_OK);
        EXPECT_EQ(ReadNumber(image), 6);
    }
}

TEST(AviFrameSource, ForgedHeadersCostNothing)
{
    gait::test::TempDir dir;
    const auto path = dir / "good.avi";
    test::WriteNumberedAvi(path, {.width = 16, .height = 16}, 4);
    const std::string good = FileText(path);

    std::string huge = good;
    // Width and height are forged in both the stream format and the main header. A picture of
    // 100000 by 100000 would need 40 GB at four bytes a pixel, so the stream has to be refused
    // before such a buffer is made.
    PutU32(huge, ChunkData(huge, "strf") + 4, 100000);
    PutU32(huge, ChunkData(huge, "strf") + 8, 100000);
    PutU32(huge, ChunkData(huge, "avih") + 32, 100000);
    PutU32(huge, ChunkData(huge, "avih") + 36, 100000);
    Spit(dir / "huge.avi", huge);
    CAviFrameSource big((dir / "huge.avi").string());
    EXPECT_FALSE(big.HasStream());

    std::string many = good;
    // The frame count is stored in the main header, in the stream header and, where present, in
    // dmlh. All are raised to nearly 2^32 so that no honest copy remains to fall back on.
    PutU32(many, ChunkData(many, "avih") + 16, 0xFFFFFFF0u);
    PutU32(many, ChunkData(many, "strh") + 32, 0xFFFFFFF0u);
    if (many.find("dmlh") != std::string::npos)
        PutU32(many, ChunkData(many, "dmlh"), 0xFFFFFFF0u);
    Spit(dir / "many.avi", many);
    auto source = std::make_unique<CAviFrameSource>((dir / "many.avi").string());
    ASSERT_TRUE(source->HasStream());
    // A chunk header alone takes 8 bytes, so the file can't hold more frames than its size divided
    // by 8.
    EXPECT_LE(source->GetFrameCount(), static_cast<int>(many.size() / 8));
    CVideoStream stream;
    stream.Attach(std::move(source));
    // The stream's marker lists must follow the limited count too, or the forged number would
    // still cost the memory.
    EXPECT_LE(stream.markerLists().size(), many.size());
    EXPECT_EQ(stream.GoTo(0), 0);
    // The four real frames remain usable: with the stream at frame 0, panel 3 shows frame 3.
    EXPECT_EQ(ReadNumber(stream.panel(3).image), 3);
}

TEST(AviFrameSource, UnknownCodecHasNoDecompressor)
{
    gait::test::TempDir dir;
    const auto path = dir / "mjpeg.avi";
    test::WriteNumberedAvi(path, {.codec = Codec::Mjpeg, .width = 16, .height = 16}, 3);
    std::string bytes = FileText(path);
    const std::size_t strh = ChunkData(bytes, "strh");
    const std::size_t strf = ChunkData(bytes, "strf");
    // The codec is named twice, as the handler in the stream header and as the compression in the
    // format. Both are replaced, so neither can lead to the real decoder.
    bytes.replace(strh + 4, 4, "QQZZ");
    bytes.replace(strf + 16, 4, "QQZZ");
    Spit(path, bytes);
    CAviFrameSource source(path.string());
    // Opening and counting frames need no decoder, so they succeed; the missing codec shows only
    // when a frame is decoded or probed.
    ASSERT_TRUE(source.HasStream());
    EXPECT_EQ(source.GetFrameCount(), 3);
    CFrameImage image;
    EXPECT_EQ(source.DecodeFrame(0, image), AVIERR_NOCOMPRESSOR);
    EXPECT_EQ(source.ProbeFrame(1), AVIERR_NOCOMPRESSOR);
    EXPECT_TRUE(image == CFrameImage{});
}

// Damage anywhere in a file costs a failed open or failed frames, never a crash or a hang.
TEST(AviFrameSource, CorruptedFilesAreSurvived)
{
    gait::test::TempDir dir;
    const aviwriter::Options bases[] = {
        {.codec = Codec::Mjpeg, .width = 32, .height = 24},
        {.codec = Codec::RawBgr24, .width = 16, .height = 8},
        {.codec = Codec::H264, .width = 32, .height = 32, .bFrames = 2, .keyframeInterval = 4},
        {.codec = Codec::Mpeg4, .width = 32, .height = 32, .bFrames = 2, .keyframeInterval = 4},
    };
    // The fixed seed gives the same damage in each run, so a failing trial can be repeated.
    std::mt19937 rng(2024);
    int opened = 0;
    for (const auto& options : bases) {
        const auto basePath = dir / "base.avi";
        test::WriteNumberedAvi(basePath, options, 10);
        const std::string good = FileText(basePath);
        for (int trial = 0; trial < 40; ++trial) {
            std::string bytes = good;
            // Even trials hit only the first 600 bytes, where the headers lie; odd trials hit any
            // part, mostly picture data in the larger files.
            const bool inHeader = trial % 2 == 0;
            const int flips = 1 + static_cast<int>(rng() % 8);
            for (int k = 0; k < flips; ++k) {
                const std::size_t span = inHeader ? std::min<std::size_t>(bytes.size(), 600) : bytes.size();
                bytes[rng() % span] = static_cast<char>(rng());
            }
            // Every fifth trial, 4, 9, 14 and so on, also cuts the file at a random length, which
            // may be 0.
            if (trial % 5 == 4)
                bytes.resize(rng() % bytes.size());
            const auto path = dir / ("bad" + std::to_string(trial) + ".avi");
            Spit(path, bytes);
            SCOPED_TRACE(path.string());

            auto source = std::make_unique<CAviFrameSource>(path.string());
            if (!source->HasStream())
                continue;
            ++opened;
            const int count = source->GetFrameCount();
            EXPECT_LE(count, static_cast<int>(bytes.size()));
            CFrameImage image;
            // Both sides of the reported end are tried, count - 1 and count, together with fixed
            // numbers that a damaged count may put out of range.
            for (int f : {0, 3, 1, count - 1, count, 2, 9, 8}) {
                const CFrameImage before = image;
                const HRESULT r = source->DecodeFrame(f, image);
                EXPECT_TRUE(r == S_OK || r == AVIERR_FILEREAD || r == AVIERR_NOCOMPRESSOR) << r;
                if (r != S_OK) {
                    EXPECT_TRUE(image == before);
                }
            }
            // The result is not checked, since damaged frames may fail; the call just has to
            // return.
            source->ProbeAllFrames();
            CVideoStream stream;
            // The source is moved away here, so everything asked of it directly comes before this
            // line.
            stream.Attach(std::move(source));
            stream.GoTo(0);
            // Twelve steps run past the end of the ten frames first written.
            for (int step = 0; step < 12; ++step)
                stream.Next();
        }
    }
    // Out of 4 * 40 = 160 trials. Without this check the test would pass even if each damaged file
    // were refused and no decoding took place.
    EXPECT_GT(opened, 20); // most damage leaves a file that still opens
}

TEST(AviFrameSource, Probes)
{
    gait::test::TempDir dir;
    const auto path = dir / "ten.avi";
    test::WriteNumberedAvi(path, {.codec = Codec::Mjpeg, .width = 16, .height = 16, .framesPerSecond = 25}, 10);
    CAviFrameSource source(path.string());
    EXPECT_EQ(source.ProbeFrame(0), S_OK);
    EXPECT_EQ(source.ProbeFrame(9), S_OK);
    EXPECT_EQ(source.ProbeFrame(10), AVIERR_FILEREAD);
    // Steps of 4 from 0 probe 0, 4 and 8. The next line reaches 10, which shows that the last
    // number is included.
    EXPECT_EQ(source.ProbeFrames(0, 9, 4), S_OK);
    EXPECT_EQ(source.ProbeFrames(0, 10, 5), AVIERR_FILEREAD);
    EXPECT_EQ(source.ProbeFrames(9, 12, 0), AVIERR_FILEREAD); // a zero step still moves on
    // An end before the start leaves nothing to probe, which counts as success.
    EXPECT_EQ(source.ProbeFrames(5, 2, 1), S_OK);
    EXPECT_EQ(source.ProbeAllFrames(), S_OK);
    // 40 ms a frame: 399 ms still lies in frame 9, 400 ms is frame 10.
    EXPECT_EQ(source.ProbeFrameAtTime(399), S_OK);
    EXPECT_EQ(source.ProbeFrameAtTime(400), AVIERR_FILEREAD);
    EXPECT_EQ(source.ProbeFrameAtTime(-40), AVIERR_FILEREAD);
    // The times 0, 80, 160, 240 and 320 fall in frames 0, 2, 4, 6 and 8. With an end of 400 the
    // last time is frame 10, which doesn't exist.
    EXPECT_EQ(source.ProbeFramesByTime(0, 360, 80), S_OK);
    EXPECT_EQ(source.ProbeFramesByTime(0, 400, 80), AVIERR_FILEREAD);
    // Equal times probe the one frame at that time, whatever the step.
    EXPECT_EQ(source.ProbeFramesByTime(360, 360, 0), S_OK);
    EXPECT_EQ(source.ProbeFramesByTime(400, 400, 40), AVIERR_FILEREAD);
    CFrameImage image;
    // After all the probes, failed ones among them, a plain decode must still give the right
    // frame.
    ASSERT_EQ(source.DecodeFrame(7, image), S_OK);
    EXPECT_EQ(ReadNumber(image), 7);
}

} // namespace
} // namespace markora
