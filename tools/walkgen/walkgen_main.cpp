// walkgen: writes a pair of sample walk recordings with their ground truth.
#include "tools/walkgen/walk_pair.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: walkgen --out FOLDER [--codec mjpeg|mjpeg420|h264|hevc|raw|mpeg4] [--scene plain|lab]\n"
               "               [--gait sample|full] [--frames N] [--container avi|mp4|mov|mkv]\n"
               "               [--rotate 0|90|180|270] [--vfr]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    walkgen::Encoding encoding = walkgen::Encoding::Mjpeg;
    walkgen::WalkSettings settings;
    walkgen::FileKind kind;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--vfr") {
            kind.variableRate = true;
            continue;
        }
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
            else if (value == "hevc")
                encoding = walkgen::Encoding::Hevc;
            else if (value == "raw")
                encoding = walkgen::Encoding::Raw;
            else if (value == "mpeg4")
                encoding = walkgen::Encoding::Mpeg4;
            else
                return Usage();
        } else if (arg == "--container") {
            const std::string_view names[] = {"avi", "mp4", "mov", "mkv"};
            const auto* found = std::find(std::begin(names), std::end(names), value);
            if (found == std::end(names))
                return Usage();
            kind.format = static_cast<aviwriter::FileFormat>(found - std::begin(names));
        } else if (arg == "--rotate") {
            if (value == "0" || value == "90" || value == "180" || value == "270")
                kind.rotation = value == "0" ? 0 : value == "90" ? 90 : value == "180" ? 180 : 270;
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
    // AVI keeps neither a turn nor each frame's own time.
    if (folder.empty() || (kind.format == aviwriter::FileFormat::Avi && (kind.rotation != 0 || kind.variableRate)))
        return Usage();
    try {
        walkgen::WriteWalkPair(folder, settings, encoding, kind);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "walkgen: %s\n", e.what());
        return 1;
    }
    for (int camera = 1; camera <= 2; ++camera)
        std::printf("%s\n%s\n", walkgen::RecordingPath(folder, camera, kind.format).c_str(), walkgen::TruthPath(folder, camera).c_str());
    return 0;
}
