/*
 * Samples a scene's true marker centres over a run of frames, rounds them to whole pixels and
 * hands them on as an in-memory leg track or as a joint-track file. Both routes share one rounding
 * step, so the same scene and range give the same numbers in each. Entry 0 of either result stands
 * for frame `first`, not for frame 0 of the scene.
 */
#include "tools/walkgen/walk_legs.h"

#include "jointtrack/writer.h"

#include <array>
#include <cmath>
#include <vector>

namespace walkgen {
namespace {

struct WholePixel {
    long long x = 0, y = 0;
};

std::array<WholePixel, kMarkerCount> WholeMarkers(const WalkScene& scene, int frame)
{
    // llround takes halves away from zero: 12.5 becomes 13 and -0.5 becomes -1.
    const FrameTruth truth = scene.Truth(frame);
    std::array<WholePixel, kMarkerCount> markers;
    for (int m = 0; m < kMarkerCount; ++m)
        markers[m] = {std::llround(truth.markers[m].x), std::llround(truth.markers[m].y)};
    return markers;
}

} // namespace

analyser::cycles::LegTrack TrueLegTrack(const WalkScene& scene, int first, int frames)
{
    analyser::cycles::LegTrack leg;
    for (auto& joint : leg.joints)
        joint.reserve(static_cast<std::size_t>(frames));
    for (int f = first; f < first + frames; ++f) {
        const auto markers = WholeMarkers(scene, f);
        for (int m = 0; m < kMarkerCount; ++m)
            leg.joints[m].push_back({static_cast<double>(markers[m].x), static_cast<double>(markers[m].y)});
    }
    return leg;
}

std::string WriteTrueJointTrack(const WalkScene& scene, int first, int frames, const std::filesystem::path& path)
{
    std::vector<std::array<WholePixel, kMarkerCount>> table;
    table.reserve(static_cast<std::size_t>(frames));
    for (int f = first; f < first + frames; ++f)
        table.push_back(WholeMarkers(scene, f));
    const common::Status status = jointtrack::WriteJointTrackFile(path, table);
    return status.ok() ? std::string() : status.message;
}

} // namespace walkgen
