// walkgen: writes a pair of sample walk recordings with their ground truth.
#include "tools/walkgen/walk_pair.h"
#include "tools/walkgen/walkway.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

namespace {

// Returns the exit status for a bad command line, so that main can return the call directly.
// Status 1 is kept for failures while writing.
int Usage()
{
    std::fputs("usage: walkgen --out FOLDER [--codec mjpeg|mjpeg420|h264|hevc|raw|mpeg4] [--crf N (h264)]\n"
               "               [--scene plain|lab|walkway] [--gait sample|full] [--frames N] [--fps N]\n"
               "               [--container avi|mp4|mov|mkv] [--rotate 0|90|180|270] [--vfr]\n"
               "               walkway only: [--size WxH] [--shutter F] [--marker-colour red|green|bright]\n", stderr);
    return 2;
}

// Accepts the text only if all of it is one number, so "25fps" and an empty string fail, and so
// does a number below `least` or above `most`. It parses into a local first, which leaves `value`
// untouched on failure.
template <typename Number>
bool ReadNumber(std::string_view text, Number& value, Number least, Number most)
{
    Number read{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (ec != std::errc() || end != text.data() + text.size() || read < least || read > most)
        return false;
    value = read;
    return true;
}

// WxH, both even (the chroma of H.264 and MJPEG 4:2:0 is halved).
bool ReadSize(std::string_view text, int& width, int& height)
{
    // Splits at the first x: "640x480" gives 640 and 480, while "640x480x2" fails because the
    // second part has text left over. The width may already be stored when the height is refused,
    // so the caller must not go on with the settings after a false.
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ReadNumber(text.substr(0, x), width, 160, 7680)
        && ReadNumber(text.substr(x + 1), height, 90, 4320) && width % 2 == 0 && height % 2 == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path folder;
    walkgen::Encoding encoding = walkgen::Encoding::Mjpeg;
    walkgen::WalkSettings settings;
    // These record what the command line set, since a value equal to its default could not be told
    // from one never given. The checks and the walkway's defaults after the loop depend on them.
    bool framesGiven = false, sizeGiven = false, gaitGiven = false, walkwayOnly = false, crfGiven = false;
    walkgen::FileKind kind;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The one option without a value, so it is handled before the test for a following
        // argument.
        if (arg == "--vfr") {
            kind.variableRate = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage();
        // Moves past the value too, so each of the remaining options uses up two arguments.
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
            // The position found is cast straight to FileFormat, so this order must match its
            // enumerators, as must the extensions in RecordingPath.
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
            else if (value == "walkway")
                settings.scene = walkgen::Scene::Walkway;
            else
                return Usage();
        } else if (arg == "--gait") {
            // Taken from fresh settings, so a later "--gait sample" undoes an earlier "--gait
            // full".
            if (value == "sample")
                settings.amplitude = walkgen::WalkSettings().amplitude;
            else if (value == "full")
                settings.amplitude = walkgen::kFullAmplitude;
            else
                return Usage();
            gaitGiven = true;
        } else if (arg == "--frames") {
            // The least is 40 + 2 + 1 = 43 frames with the default flash, so recording 1 holds the
            // whole flash and at least one frame after it.
            if (!ReadNumber(value, settings.frames, settings.flashRealFrame + settings.flashLength + 1, 1000000))
                return Usage();
            framesGiven = true;
        } else if (arg == "--fps") {
            if (!ReadNumber(value, settings.fps, 1, 240))
                return Usage();
        } else if (arg == "--crf") {
            if (!ReadNumber(value, settings.h264Crf, 0, 51))
                return Usage();
            crfGiven = true;
        } else if (arg == "--size") {
            if (!ReadSize(value, settings.width, settings.height))
                return Usage();
            // One flag keeps the walkway's default size from replacing this one, the other makes
            // the option an error in the other scenes.
            sizeGiven = walkwayOnly = true;
        } else if (arg == "--shutter") {
            if (!ReadNumber(value, settings.shutter, 0.0, 1.0))
                return Usage();
            walkwayOnly = true;
        } else if (arg == "--marker-colour") {
            if (value == "red")
                settings.markerColour = walkgen::MarkerColour::Red;
            else if (value == "green")
                settings.markerColour = walkgen::MarkerColour::Green;
            else if (value == "bright")
                settings.markerColour = walkgen::MarkerColour::Bright;
            else
                return Usage();
            walkwayOnly = true;
        } else {
            return Usage();
        }
    }
    // Options that depend on each other are checked only now, so their order on the command line
    // does not matter: "--size" may come before "--scene walkway".
    const bool walkway = settings.scene == walkgen::Scene::Walkway;
    // AVI keeps neither a turn nor each frame's own time.
    if (folder.empty() || (walkwayOnly && !walkway) || (crfGiven && encoding != walkgen::Encoding::H264)
        || (kind.format == aviwriter::FileFormat::Avi && (kind.rotation != 0 || kind.variableRate)))
        return Usage();
    if (walkway) {
        // A side-on phone's picture and a normal walk, one whole pass long, unless told otherwise.
        if (!sizeGiven) {
            settings.width = 1280;
            settings.height = 720;
        }
        if (!gaitGiven)
            settings.amplitude = walkgen::kFullAmplitude;
        // Has to follow the size and gait defaults, because the length of a pass is worked out
        // from the picture's shape, the walking speed and the frame rate. Set earlier, it would
        // fit the treadmill's settings instead.
        if (!framesGiven)
            settings.frames = walkgen::WalkwayPassFrames(settings);
    }
    try {
        // Failures to create the folder or write a truth file arrive as exceptions derived from
        // std::exception and end in exit status 1.
        walkgen::WriteWalkPair(folder, settings, encoding, kind);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "walkgen: %s\n", e.what());
        return 1;
    }
    // Reached only when both recordings are complete. It prints four paths, one to a line: the
    // recording and the marker truth of each camera, but not the event files.
    for (int camera = 1; camera <= 2; ++camera)
        std::printf("%s\n%s\n", walkgen::RecordingPath(folder, camera, kind.format).c_str(), walkgen::TruthPath(folder, camera).c_str());
    return 0;
}
