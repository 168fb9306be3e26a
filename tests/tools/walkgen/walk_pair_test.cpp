/*
 * Checks the walk generator at two levels: by calling WriteWalkPair directly, and by running the
 * built walkgen program through the shell. Both write into a temporary folder, and the recordings
 * are then opened again with libavformat, so codec, pixel format, size and rate are judged from
 * the files themselves. The truth files are read as plain text. Runs of the program send their
 * output to a log file, which supplies the usage text to look for or the explanation when a run
 * fails.
 */
#include "tools/walkgen/walk_pair.h"
#include "tools/walkgen/walkway.h"

#include "support/temp_dir.h"
#include "support/test_paths.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace walkgen {
namespace {

// The defaults match no expected format, so a recording that cannot be read fails the comparisons
// instead of needing its own error path.
struct VideoFormat {
    AVCodecID codec = AV_CODEC_ID_NONE;
    AVPixelFormat pixels = AV_PIX_FMT_NONE;
    int width = 0, height = 0, framesPerSecond = 0;
};

VideoFormat ReadFormat(const std::filesystem::path& path)
{
    AVFormatContext* format = nullptr;
    VideoFormat found;
    // On failure avformat_open_input frees the context itself, so this return has nothing to
    // close.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return found;
    // Probing comes before codecpar is read, as the container header alone may not give the pixel
    // format. The average rate is rounded to whole frames: 30000/1001, about 29.97, becomes 30.
    // With several video streams the last one would win.
    if (avformat_find_stream_info(format, nullptr) >= 0)
        for (unsigned i = 0; i < format->nb_streams; ++i)
            if (const AVCodecParameters* p = format->streams[i]->codecpar; p->codec_type == AVMEDIA_TYPE_VIDEO)
                found = {p->codec_id, static_cast<AVPixelFormat>(p->format), p->width, p->height,
                         static_cast<int>(std::lround(av_q2d(format->streams[i]->avg_frame_rate)))};
    avformat_close_input(&format);
    return found;
}

// The phone- and webcam-like outputs really subsample chroma, and the sample's MJPEG keeps it whole.
TEST(WalkPair, EachEncodingWritesItsCodecAndChroma)
{
    struct Case {
        Encoding encoding;
        AVCodecID codec;
        AVPixelFormat pixels;
    };
    WalkSettings settings;
    // A few frames are enough, since only the stream parameters and the presence of the truth
    // files are checked.
    settings.frames = 3;
    settings.scene = Scene::Lab;
    gait::test::TempDir folder;
    for (const Case& c : {Case{Encoding::Raw, AV_CODEC_ID_RAWVIDEO, AV_PIX_FMT_BGR24},
                          Case{Encoding::Mjpeg, AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ444P},
                          Case{Encoding::Mjpeg420, AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P},
                          Case{Encoding::Mpeg4, AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P},
                          Case{Encoding::H264, AV_CODEC_ID_H264, AV_PIX_FMT_YUV420P}}) {
        // One folder per encoding, named by its number, keeps a case from finding the files of the
        // one before.
        const std::filesystem::path out = folder.path() / std::to_string(static_cast<int>(c.encoding));
        WriteWalkPair(out, settings, c.encoding);
        for (int camera = 1; camera <= 2; ++camera) {
            const VideoFormat format = ReadFormat(RecordingPath(out, camera));
            EXPECT_EQ(format.codec, c.codec) << out << " camera " << camera;
            EXPECT_EQ(format.pixels, c.pixels) << out << " camera " << camera;
            EXPECT_TRUE(std::filesystem::exists(TruthPath(out, camera)));
        }
    }
}

int RunWalkgen(const std::string& arguments, const std::filesystem::path& log)
{
    // The shell splits this line, so `arguments` can hold several options, but the paths must
    // contain no spaces. The redirection truncates the log, which therefore holds the output of
    // the latest run only.
    const std::string command = (gait::test::BinDir() / "walkgen").string() + " " + arguments + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. Anything but a normal exit becomes -1,
    // which matches neither the 0 nor the 2 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WalkgenCommand, UnknownValuesGetTheUsageLineAndWriteNothing)
{
    gait::test::TempDir folder;
    const std::filesystem::path log = folder.path() / "log";
    // Some of these values are wrong in themselves, such as --crf 52, above H.264's top value of
    // 51. Others are refused only for the combination: --crf 26 and --marker-colour green are
    // accepted in the walkway test below, where they come with --codec h264 and --scene walkway.
    for (const char* arguments :
         {"--scene garden", "--gait brisk", "--codec h265", "--frames 10", "--scene", "--fps 0", "--crf 26",
          "--codec h264 --crf 52", "--size 1280x720", "--scene lab --marker-colour green", "--scene walkway --size 1279x720",
          "--scene walkway --size 1280", "--scene walkway --shutter 1.5", "--scene walkway --marker-colour blue"}) {
        // The same path serves every case, so it must still be absent after each run for the next
        // check to mean anything.
        const std::filesystem::path out = folder.path() / "out";
        EXPECT_EQ(RunWalkgen("--out " + out.string() + " " + arguments, log), 2) << arguments;
        EXPECT_NE(Read(log).find("usage: walkgen"), std::string::npos) << arguments;
        EXPECT_FALSE(std::filesystem::exists(out)) << arguments;
    }
}

TEST(WalkgenCommand, WritesTheLabSceneWithTheFullStrideAsH264)
{
    gait::test::TempDir folder;
    const std::filesystem::path out = folder.path() / "lab";
    // An assertion, because the checks below need the files of a successful run; the log is
    // printed if it fails.
    ASSERT_EQ(RunWalkgen("--out " + out.string() + " --scene lab --gait full --codec h264 --frames 43",
                         folder.path() / "log"), 0) << Read(folder.path() / "log");
    EXPECT_EQ(ReadFormat(RecordingPath(out, 2)).codec, AV_CODEC_ID_H264);
    std::ifstream truth(TruthPath(out, 1));
    int lines = 0;
    for (std::string line; std::getline(truth, line);)
        ++lines;
    EXPECT_EQ(lines, 44); // header and 43 frames
}

std::vector<std::string> Lines(const std::filesystem::path& path)
{
    // A final newline adds no empty entry: "a\nb\n" gives two lines, so the size can be compared
    // with header plus frames.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(WalkgenCommand, WritesAWholeWalkwayPassInTheAskedSizeRateAndColour)
{
    gait::test::TempDir folder;
    const std::filesystem::path out = folder.path() / "walkway";
    ASSERT_EQ(RunWalkgen("--out " + out.string() + " --scene walkway --size 320x180 --fps 30 --codec h264 --crf 26"
                         " --shutter 0.3 --marker-colour green", folder.path() / "log"), 0) << Read(folder.path() / "log");
    // Repeats the size, rate and scene of the command line so that WalkwayPassFrames can work out
    // the expected length. The command passes neither --gait nor --frames; the full amplitude is
    // set here by hand.
    WalkSettings settings;
    settings.scene = Scene::Walkway;
    settings.width = 320;
    settings.height = 180;
    settings.fps = 30;
    settings.amplitude = kFullAmplitude;
    for (int camera = 1; camera <= 2; ++camera) {
        const VideoFormat format = ReadFormat(RecordingPath(out, camera));
        EXPECT_EQ(format.codec, AV_CODEC_ID_H264);
        EXPECT_EQ(format.width, 320);
        EXPECT_EQ(format.height, 180);
        EXPECT_EQ(format.framesPerSecond, 30);
        const std::vector<std::string> truth = Lines(TruthPath(out, camera));
        // One line more than the frames, for the header: a pass of 40 frames would need 41 lines.
        ASSERT_EQ(static_cast<int>(truth.size()), WalkwayPassFrames(settings) + 1);
        EXPECT_EQ(truth[0], "frame,real_frame,hip_x,hip_y,knee_x,knee_y,ankle_x,ankle_y,heel_x,heel_y,toes_x,toes_y,"
                            "hip_deg,knee_deg,ankle_deg,flash,hip_seen,knee_seen,ankle_seen,heel_seen,toes_seen,"
                            "far_heel_x,far_heel_y,far_heel_seen");
        // The picture starts empty: nothing seen.
        std::vector<std::string> first;
        std::stringstream row(truth[1]);
        for (std::string cell; std::getline(row, cell, ',');)
            first.push_back(cell);
        ASSERT_EQ(first.size(), 24u);
        // Counted from 0 in the header above, columns 16 to 20 are hip_seen to toes_seen and 23 is
        // far_heel_seen; 21 and 22 between them are coordinates and are left out.
        for (const std::size_t seen : {16u, 17u, 18u, 19u, 20u, 23u})
            EXPECT_EQ(first[seen], "0") << seen;
    }
}

} // namespace
} // namespace walkgen
