/*
 * Loads a recording into one record for each of the two lists. Lab files are handed over whole to
 * LoadLabGait; other files are read as joint tracks, checked, and passed on through an accessor,
 * so no joint data are copied here.
 */
#include "analyser/model/gait_loader.h"

#include "analyser/model/gait_records.h"
#include "analyser/model/lab_gait_loader.h"

#include "jointtrack/analyser_reader.h"

namespace analyser {

LoadResult LoadGaitFile(const std::string& path, const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                        std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords,
                        const labfiles::JointReading& labReading)
{
    if (labfiles::ReadsAsLabFile(path))
        return LoadLabGait(path, labReading, upperPanel, lowerPanel, upperRecords, lowerRecords);
    auto outcome = jointtrack::ReadAnalyserJointTrack(path);
    if (!outcome.value)
        return {false, std::move(outcome.status)};
    const jointtrack::AnalyserJointTrack& track = *outcome.value;
    // GaitRecord's constructor throws on such a rate; testing it first turns the problem into a
    // status and leaves both lists untouched.
    if (track.framesPerSecond <= 0)
        return {false, {common::StatusCode::BadHeader, path + ": the frame rate " + std::to_string(track.framesPerSecond)
                                                               + " in the header is not a positive number of frames per second"}};

    const auto joint = [&track](std::size_t f, int slot) -> const common::Point3<double>& {
        return track.Joint(f, static_cast<std::size_t>(slot));
    };
    AppendGaitRecords(path, track.framesPerSecond, track.FramesRead(), joint, false, upperPanel, lowerPanel, upperRecords,
                      lowerRecords);
    // The status travels along on success too, so a partly read file still reports its damage.
    return {true, std::move(outcome.status)};
}

} // namespace analyser
