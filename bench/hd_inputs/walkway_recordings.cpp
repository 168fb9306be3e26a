/*
 * Chooses the settings of a walkway walk and keeps the recordings made from them in a folder
 * cache. WalkwaySettings fills in the settings; WalkwayPairFolder turns them into a folder name
 * and generates the pair only when no folder of that name exists.
 */
#include "walkway_recordings.h"

#include "tools/walkgen/walk_pair.h"
#include "tools/walkgen/walkway.h"

#include <string>

namespace gait::bench {
namespace {

// Bump when what a recording holds changes, so older files are not reused.
constexpr const char* kVersion = "v1";

const char* ColourName(walkgen::MarkerColour colour)
{
    switch (colour) {
    case walkgen::MarkerColour::Red: return "red";
    case walkgen::MarkerColour::Green: return "green";
    case walkgen::MarkerColour::Bright: return "bright";
    }
    return "";
}

} // namespace

walkgen::WalkSettings WalkwaySettings(int height, int fps, walkgen::MarkerColour colour)
{
    walkgen::WalkSettings settings;
    settings.scene = walkgen::Scene::Walkway;
    // Multiplying first keeps the integer division exact for common heights: 1080 * 16 / 9 = 1920.
    settings.width = height * 16 / 9;
    settings.height = height;
    settings.fps = fps;
    settings.amplitude = walkgen::kFullAmplitude;
    settings.markerColour = colour;
    settings.h264Crf = 26;
    // Comes last because the length of the pass is worked out from the settings filled in above.
    settings.frames = walkgen::WalkwayPassFrames(settings);
    return settings;
}

std::filesystem::path WalkwayPairFolder(const walkgen::WalkSettings& s)
{
    // For example walkway-1920x1080-60fps-red-crf26-v1. Settings missing from the name, such as
    // the amplitude, do not select another folder.
    const std::filesystem::path folder = std::filesystem::path(GAIT_BENCH_DATA_DIR)
        / ("walkway-" + std::to_string(s.width) + "x" + std::to_string(s.height) + "-" + std::to_string(s.fps) + "fps-"
           + ColourName(s.markerColour) + "-crf" + std::to_string(s.h264Crf) + "-" + kVersion);
    if (std::filesystem::exists(folder))
        return folder;
    const std::filesystem::path part = folder.string() + ".part";
    // Clears what an interrupted run may have left, so the renamed folder holds one complete pair.
    std::filesystem::remove_all(part);
    walkgen::WriteWalkPair(part, s, walkgen::Encoding::H264);
    std::filesystem::rename(part, folder);
    return folder;
}

} // namespace gait::bench
