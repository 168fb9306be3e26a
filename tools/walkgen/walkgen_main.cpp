// walkgen: writes a pair of sample walk recordings with their ground truth.
#include "tools/walkgen/walk_pair.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: walkgen --out FOLDER [--codec mjpeg|mjpeg420|h264|raw|mpeg4] [--scene plain|lab]\n"
               "               [--gait sample|full] [--frames N]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    walkgen::Encoding encoding = walkgen::Encoding::Mjpeg;
    walkgen::WalkSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string_view value = argv[++i];
        if (arg == "--out") {
            folder = value;
        } else if (arg == "--codec") {
            if (value == "mjpeg")
                encoding = walkgen::Encoding::Mjpeg;
            else if (value == "mjpeg420")
                encoding = walkgen::Encoding::Mjpeg420;
            else if (value == "h264")
                encoding = walkgen::Encoding::H264;
            else if (value == "raw")
                encoding = walkgen::Encoding::Raw;
            else if (value == "mpeg4")
                encoding = walkgen::Encoding::Mpeg4;
            else
                return Usage();
        } else if (arg == "--scene") {
            if (value == "plain")
                settings.scene = walkgen::Scene::Plain;
            else if (value == "lab")
                settings.scene = walkgen::Scene::Lab;
            else
                return Usage();
        } else if (arg == "--gait") {
            if (value == "sample")
                settings.amplitude = walkgen::WalkSettings().amplitude;
            else if (value == "full")
                settings.amplitude = walkgen::kFullAmplitude;
            else
                return Usage();
        } else if (arg == "--frames") {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), settings.frames);
            if (ec != std::errc() || end != value.data() + value.size()
                || settings.frames <= settings.flashRealFrame + settings.flashLength)
                return Usage();
        } else {
            return Usage();
        }
    }
    if (folder.empty())
        return Usage();
    try {
        walkgen::WriteWalkPair(folder, settings, encoding);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "walkgen: %s\n", e.what());
        return 1;
    }
    for (int camera = 1; camera <= 2; ++camera)
        std::printf("%s\n%s\n", walkgen::RecordingPath(folder, camera).c_str(), walkgen::TruthPath(folder, camera).c_str());
    return 0;
}
