/*
 * Turns one or two joint-track files into per-leg x/y tracks for gait analysis. ReadLegFiles takes
 * the left path, then the right, skips an empty one and gives up with a message at the first file
 * it cannot use. LegOfJointTrack picks the side's joints out of each track, and both legs must
 * agree on one frame rate.
 */
#include "analyser/data/gait/joint_track_legs.h"

namespace analyser::cycles {

LegTrack LegOfJointTrack(const jointtrack::AnalyserJointTrack& track, Side side)
{
    // Left joints start at slot 0 and right joints at slot 5, so joint 2 of the right leg comes
    // from slot 7.
    const std::size_t first = side == Side::Left ? 0 : 5;
    LegTrack leg;
    for (int j = 0; j < kJointCount; ++j) {
        leg.joints[j].resize(track.FramesRead());
        for (std::size_t f = 0; f < track.FramesRead(); ++f) {
            const jointtrack::JointTriple& p = track.Joint(f, first + static_cast<std::size_t>(j));
            leg.joints[j][f] = {p.x, p.y};
        }
    }
    return leg;
}

GaitOutcome<GaitInput> ReadLegFiles(const LegFiles& files)
{
    GaitInput input;
    // One path given for both sides is one recording, so its legs share a clock even if sameClock
    // is unset.
    input.sharedClock = files.sameClock || files.left == files.right;
    bool first = true;
    for (const Side side : {Side::Left, Side::Right}) {
        const std::string& path = side == Side::Left ? files.left : files.right;
        if (path.empty())
            continue;
        const auto read = jointtrack::ReadAnalyserJointTrack(path);
        if (!read.status.ok())
            return {std::nullopt, read.status.message};
        if (read.track->framesPerSecond <= 0)
            return {std::nullopt, path + ": the frame rate " + std::to_string(read.track->framesPerSecond) + " is not positive"};
        if (!first && read.track->framesPerSecond != input.framesPerSecond)
            return {std::nullopt, path + ": " + std::to_string(read.track->framesPerSecond) +
                                      " frames per second, the other file has " +
                                      std::to_string(static_cast<int>(input.framesPerSecond))};
        input.framesPerSecond = read.track->framesPerSecond;
        input.legs.push_back({side, path, LegOfJointTrack(*read.track, side)});
        first = false;
    }
    if (input.legs.empty())
        return {std::nullopt, "no leg to analyse: give a left or a right joint-track file"};
    // A single leg has no partner to share a clock with, whatever the caller asked for.
    if (input.legs.size() < 2)
        input.sharedClock = false;
    return {std::move(input), {}};
}

} // namespace analyser::cycles
