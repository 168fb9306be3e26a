/*
 * Loads a lab file in stages: read it, find the joints among its markers, arrange them in slots,
 * check the frame rate, then append the records. A stage that fails returns at once with its
 * message, and appending comes last, so a refused file leaves both lists as they were.
 * ShowLengthUnit is a separate step for the caller once the lists have changed.
 */
#include "analyser/model/lab_gait_loader.h"

#include "analyser/model/gait_records.h"

#include "labfiles/joint_slots.h"

#include <algorithm>
#include <cmath>

namespace analyser {

LoadResult LoadLabGait(const std::string& path, const labfiles::JointReading& reading, const GraphPanel& upperPanel,
                       const GraphPanel& lowerPanel, std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords)
{
    using common::StatusCode;
    const auto read = labfiles::ReadLabFile(path);
    if (!read.value)
        return {false, {StatusCode::CannotOpen, read.status.message}};
    const auto joints = labfiles::ToJointMarkers(*read.value, reading, labfiles::ExpectedUpOf(path), path);
    if (!joints.value) {
        LoadResult refused{false, {StatusCode::BadHeader, joints.status.message}};
        // The markers are handed back only if the reading had no mapping; with one, the caller
        // gets just the message.
        if (!reading.mapping)
            refused.markersToMap = read.value->markers;
        return refused;
    }
    const auto slots = labfiles::ToJointSlots(joints.value->data, path);
    if (!slots.value)
        return {false, {StatusCode::BadHeader, slots.status.message}};
    const std::string& note = joints.value->note;
    const labfiles::SlotTrack& track = *slots.value;
    // Gait records count time in whole frames per second.
    const double fps = std::round(track.frameRate);
    // Written as a negated range test so that NaN is refused too. The upper limit keeps the later
    // cast to int in range. A rate of 29.97 passes as 30, while 0.4 rounds to 0 and is refused.
    if (!(fps >= 1 && fps <= 1e6))
        return {false, {StatusCode::BadHeader, path + ": the frame rate " + std::to_string(track.frameRate)
                                                   + " is not at least one frame per second"}};

    // Joints lie frame after frame, ten to a frame: slot 3 of frame 2 is element 23. The explicit
    // reference return type avoids copying each point.
    const auto joint = [&track](std::size_t f, int slot) -> const common::Point3<double>& {
        return track.joints[10 * f + static_cast<std::size_t>(slot)];
    };
    AppendGaitRecords(path, static_cast<int>(fps), track.frameCount, joint, track.unit == labfiles::LengthUnit::Metres,
                      upperPanel, lowerPanel, upperRecords, lowerRecords);
    // Filled gaps still count as success, so the status must be read even when the result is true.
    if (track.gapsFilled > 0)
        return {true, {StatusCode::ShortBody, path + ": " + std::to_string(track.gapsFilled)
                                                  + " joint samples were gaps; the graphs join them with straight lines"}, note};
    return {true, {}, note};
}

void ShowLengthUnit(GraphPanel& upperPanel, GraphPanel& lowerPanel, const std::vector<GaitRecord>& upperRecords)
{
    // The test for an empty list is needed because all_of is true on one. A single gait in pixels
    // switches both captions to pixels.
    const bool metres = !upperRecords.empty()
                     && std::ranges::all_of(upperRecords, [](const GaitRecord& r) { return r.InMetres(); });
    const char* unit = metres ? " [m]" : " [px]";
    // SetTexts replaces all three texts, so the title and time caption are passed back in. They
    // are copied into its parameters before the members are overwritten.
    upperPanel.SetTexts(std::string("x axis") + unit, upperPanel.Title(), upperPanel.TimeAxisLabel());
    lowerPanel.SetTexts(std::string("z axis") + unit, lowerPanel.Title(), lowerPanel.TimeAxisLabel());
}

} // namespace analyser
