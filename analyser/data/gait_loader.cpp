/*
 * Loads one gait file as a pair of records, y samples for the upper graph and z samples for the
 * lower one. Lab files go to LoadLabGait; other files are read as joint tracks. The caller's lists
 * are touched last, so a refused file leaves their contents as they were.
 */
#include "analyser/data/gait_loader.h"

#include "analyser/data/angular_velocity.h"
#include "analyser/data/lab_gait_loader.h"

#include "jointtrack/analyser_reader.h"

namespace analyser {

LoadResult LoadGaitFile(const std::string& path, const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                        std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords)
{
    if (labfiles::IsLabFile(path))
        return LoadLabGait(path, upperPanel, lowerPanel, upperRecords, lowerRecords);
    auto outcome = jointtrack::ReadAnalyserJointTrack(path);
    if (!outcome.track)
        return {false, std::move(outcome.status)};
    const jointtrack::AnalyserJointTrack& track = *outcome.track;
    if (track.framesPerSecond <= 0)
        return {false, {jointtrack::StatusCode::BadHeader, path + ": the frame rate " + std::to_string(track.framesPerSecond)
                                                               + " in the header is not a positive number of frames per second"}};

    // The x record belongs to no graph: it only feeds the angle computation and is dropped on
    // return.
    GaitRecord x(nullptr, path, track.framesPerSecond);
    GaitRecord y(&upperPanel, path, track.framesPerSecond);
    GaitRecord z(&lowerPanel, path, track.framesPerSecond);
    for (std::size_t f = 0; f < track.FramesRead(); ++f)
        for (int slot = 0; slot < kJointSlots; ++slot) {
            const jointtrack::JointTriple& joint = track.Joint(f, static_cast<std::size_t>(slot));
            x.AddJointSample(slot, joint.x);
            y.AddJointSample(slot, joint.y);
            z.AddJointSample(slot, joint.z);
        }
    ComputeAngularVelocities(x, y, z);

    // Room is reserved in both lists before either grows, so a failed allocation here cannot leave
    // one list a record longer than the other.
    upperRecords.reserve(upperRecords.size() + 1);
    lowerRecords.reserve(lowerRecords.size() + 1);
    upperRecords.push_back(std::move(y));
    lowerRecords.push_back(std::move(z));
    return {true, std::move(outcome.status)};
}

} // namespace analyser
