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
    std::fputs("usage: walkgen --out FOLDER [--codec mjpeg|raw|mpeg4] [--frames N]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    aviwriter::Codec codec = aviwriter::Codec::Mjpeg;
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
                codec = aviwriter::Codec::Mjpeg;
            else if (value == "raw")
                codec = aviwriter::Codec::RawBgr24;
            else if (value == "mpeg4")
                codec = aviwriter::Codec::Mpeg4;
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
        walkgen::WriteWalkPair(folder, settings, codec);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "walkgen: %s\n", e.what());
        return 1;
    }
    for (int camera = 1; camera <= 2; ++camera)
        std::printf("%s\n%s\n", walkgen::RecordingPath(folder, camera).c_str(), walkgen::TruthPath(folder, camera).c_str());
    return 0;
}
