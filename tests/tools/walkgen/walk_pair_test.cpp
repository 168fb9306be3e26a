#include "tools/walkgen/walk_pair.h"

#include "support/temp_dir.h"
#include "support/test_paths.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace walkgen {
namespace {

struct VideoFormat {
    AVCodecID codec = AV_CODEC_ID_NONE;
    AVPixelFormat pixels = AV_PIX_FMT_NONE;
};

VideoFormat ReadFormat(const std::filesystem::path& path)
{
    AVFormatContext* format = nullptr;
    VideoFormat found;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return found;
    if (avformat_find_stream_info(format, nullptr) >= 0)
        for (unsigned i = 0; i < format->nb_streams; ++i)
            if (const AVCodecParameters* p = format->streams[i]->codecpar; p->codec_type == AVMEDIA_TYPE_VIDEO)
                found = {p->codec_id, static_cast<AVPixelFormat>(p->format)};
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
    settings.frames = 3;
    settings.scene = Scene::Lab;
    gait::test::TempDir folder;
    for (const Case& c : {Case{Encoding::Raw, AV_CODEC_ID_RAWVIDEO, AV_PIX_FMT_BGR24},
                          Case{Encoding::Mjpeg, AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ444P},
                          Case{Encoding::Mjpeg420, AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P},
                          Case{Encoding::Mpeg4, AV_CODEC_ID_MPEG4, AV_PIX_FMT_YUV420P},
                          Case{Encoding::H264, AV_CODEC_ID_H264, AV_PIX_FMT_YUV420P}}) {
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
    const std::string command = (gait::test::BinDir() / "walkgen").string() + " " + arguments + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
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
    for (const char* arguments : {"--scene garden", "--gait brisk", "--codec h265", "--frames 10", "--scene"}) {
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
    ASSERT_EQ(RunWalkgen("--out " + out.string() + " --scene lab --gait full --codec h264 --frames 43",
                         folder.path() / "log"), 0) << Read(folder.path() / "log");
    EXPECT_EQ(ReadFormat(RecordingPath(out, 2)).codec, AV_CODEC_ID_H264);
    std::ifstream truth(TruthPath(out, 1));
    int lines = 0;
    for (std::string line; std::getline(truth, line);)
        ++lines;
    EXPECT_EQ(lines, 44); // header and 43 frames
}

} // namespace
} // namespace walkgen
