/*
 * Reads the files of one pass into the input of the analysis, choosing the reader by whether the
 * path reads as a lab file. ReadLegFiles calls ReadLeg for the left side and then the right, and
 * ReadLeg brings either kind of file to the same form: a track, a frame rate, an optional scale
 * and a note. The first leg sets the rate and scale that the second must match.
 */
#include "analyser/model/gait/joint_track_legs.h"

#include "analyser/model/gait/lab_file_legs.h"
#include "analyser/model/gait/number_text.h"

#include "labfiles/lab_file.h"

namespace analyser::cycles {

LegTrack LegOfJointTrack(const jointtrack::AnalyserJointTrack& track, Side side)
{
    // The offset of the leg's first slot; joint 2 of the right leg is thus slot 7. Only x and y
    // are taken over, so the track is planar.
    const std::size_t first = side == Side::Left ? 0 : 5;
    LegTrack leg;
    for (int j = 0; j < kJointCount; ++j) {
        leg.joints[j].resize(track.FramesRead());
        for (std::size_t f = 0; f < track.FramesRead(); ++f) {
            const common::Point3<double>& p = track.Joint(f, first + static_cast<std::size_t>(j));
            leg.joints[j][f] = {p.x, p.y};
        }
    }
    return leg;
}

namespace {

// One leg of one file, its frame rate, and its scale when it is in metres.
struct LegRead {
    LegTrack track;
    double framesPerSecond = 0;
    std::optional<double> metresPerUnit;
    std::string note;
};

common::Outcome<LegRead> ReadLeg(const std::string& path, Side side, const labfiles::JointReading& reading)
{
    if (labfiles::ReadsAsLabFile(path)) {
        const common::Outcome<labfiles::JointMarkers> read = labfiles::ReadJointMarkers(path, reading);
        if (!read.value)
            return {std::nullopt, read.status};
        const labfiles::LabData& data = read.value->data;
        std::optional<LegTrack> leg = LegOfLabData(data, side);
        const bool metres = data.unit == labfiles::LengthUnit::Metres;
        // Metres give a scale of 1; in another unit the scale stays empty, as it does for a
        // joint-track file, and the two then compare as equal units.
        return {LegRead{std::move(*leg), data.frameRate, metres ? std::optional<double>(1.0) : std::nullopt, read.value->note}, {}};
    }
    const auto read = jointtrack::ReadAnalyserJointTrack(path);
    if (!read.status.ok())
        return {std::nullopt, read.status};
    return {LegRead{LegOfJointTrack(*read.value, side), static_cast<double>(read.value->framesPerSecond), std::nullopt}, {}};
}

} // namespace

common::Outcome<GaitInput> ReadLegFiles(const LegFiles& files)
{
    GaitInput input;
    // Equal paths mean one file for both legs. It is then read once per side, and the checks below
    // compare it with itself.
    input.sharedClock = files.sameClock || files.left == files.right;
    for (const Side side : {Side::Left, Side::Right}) {
        const std::string& path = side == Side::Left ? files.left : files.right;
        if (path.empty())
            continue;
        auto read = ReadLeg(path, side, files.reading);
        if (!read.value)
            return {std::nullopt, std::move(read.status)};
        const double fps = read.value->framesPerSecond;
        // Written as a negation so that a rate that is not a number is refused too, which fps <= 0
        // would let through.
        if (!(fps > 0))
            return {std::nullopt, {common::StatusCode::BadHeader, path + ": the frame rate " + NumberText(fps) + " is not positive"}};
        if (!input.legs.empty()) {
            // The rates must be exactly equal, because the input holds a single rate for both
            // legs.
            if (fps != input.framesPerSecond)
                return {std::nullopt, {common::StatusCode::RatesDiffer, path + ": " + NumberText(fps)
                                                                            + " frames per second, the other file has "
                                                                            + NumberText(input.framesPerSecond)}};
            if (read.value->metresPerUnit != input.metresPerUnit)
                return {std::nullopt, {common::StatusCode::UnitsDiffer, path + ": one file is in metres, the other in pixels"}};
        }
        input.framesPerSecond = fps;
        input.metresPerUnit = read.value->metresPerUnit;
        // Two legs read with the same note, as from one file, add it only once.
        if (!read.value->note.empty() && (input.notes.empty() || input.notes.back() != read.value->note))
            input.notes.push_back(read.value->note);
        input.legs.push_back({side, path, std::move(read.value->track)});
    }
    if (input.legs.empty())
        return {std::nullopt, {common::StatusCode::NotEnoughData, "no leg to analyse: give a left or a right joint-track file"}};
    // A clock can be shared only between two legs, so a lone leg clears the flag even when the
    // caller set sameClock.
    if (input.legs.size() < 2)
        input.sharedClock = false;
    return {std::move(input), {}};
}

} // namespace analyser::cycles
