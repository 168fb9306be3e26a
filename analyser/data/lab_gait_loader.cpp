/*
 * Loads a lab file as an upper (y) and a lower (z) gait record, and labels the graphs with the
 * length unit in use. LoadLabGait maps the file's data to joint slots, checks the frame rate,
 * fills three records and derives angular velocities from them before it appends to the lists.
 * ShowLengthUnit depends on the loaded records, so it has to run again whenever the list of gaits
 * changes.
 */
#include "analyser/data/lab_gait_loader.h"

#include "analyser/data/angular_velocity.h"

#include "labfiles/joint_slots.h"

#include <algorithm>
#include <cmath>

namespace analyser {

LoadResult LoadLabGait(const std::string& path, const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                       std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords)
{
    using jointtrack::StatusCode;
    const auto read = labfiles::ReadLabFile(path);
    if (!read.data)
        return {false, {StatusCode::CannotOpen, read.error}};
    const auto slots = labfiles::ToJointSlots(*read.data, path);
    if (!slots.track)
        return {false, {StatusCode::BadHeader, slots.error}};
    const labfiles::SlotTrack& track = *slots.track;
    // Gait records count time in whole frames per second.
    const double fps = std::round(track.frameRate);
    // Written as a negated range so that NaN is refused too. A rate of 59.94 has become 60 by now,
    // while 0.4 has become 0 and fails. The upper limit keeps the casts to int below defined.
    if (!(fps >= 1 && fps <= 1e6))
        return {false, {StatusCode::BadHeader, path + ": the frame rate " + std::to_string(track.frameRate)
                                                   + " is not at least one frame per second"}};

    const bool metres = track.unit == labfiles::LengthUnit::Metres;
    GaitRecord x(nullptr, path, static_cast<int>(fps));
    GaitRecord y(&upperPanel, path, static_cast<int>(fps));
    GaitRecord z(&lowerPanel, path, static_cast<int>(fps));
    for (std::size_t f = 0; f < track.frameCount; ++f)
        for (int slot = 0; slot < kJointSlots; ++slot) {
            // The joints lie in one flat array, ten per frame: slot 3 of frame 2 is element 23.
            const labfiles::LabPoint& p = track.joints[10 * f + static_cast<std::size_t>(slot)];
            x.AddJointSample(slot, p.x);
            y.AddJointSample(slot, p.y);
            z.AddJointSample(slot, p.z);
        }
    // The angles need all three coordinates of a frame, so this has to follow the complete sample
    // loop.
    ComputeAngularVelocities(x, y, z);
    y.SetInMetres(metres);
    z.SetInMetres(metres);

    upperRecords.reserve(upperRecords.size() + 1);
    lowerRecords.reserve(lowerRecords.size() + 1);
    upperRecords.push_back(std::move(y));
    lowerRecords.push_back(std::move(z));
    // Filled gaps do not stop the load: the records are already in the lists, and the status only
    // carries the notice.
    if (track.gapsFilled > 0)
        return {true, {StatusCode::ShortBody, path + ": " + std::to_string(track.gapsFilled)
                                                  + " joint samples were gaps; the graphs join them with straight lines"}};
    return {true, {}};
}

void ShowLengthUnit(GraphPanel& upperPanel, GraphPanel& lowerPanel, const std::vector<GaitRecord>& upperRecords)
{
    // One gait in pixels is enough to label both graphs in pixels. The test for an empty list is
    // needed because all_of is true for no records.
    const bool metres = !upperRecords.empty()
                     && std::ranges::all_of(upperRecords, [](const GaitRecord& r) { return r.InMetres(); });
    const char* unit = metres ? " [m]" : " [px]";
    upperPanel.SetTexts(std::string("x axis") + unit, upperPanel.Title(), upperPanel.TimeAxisLabel());
    lowerPanel.SetTexts(std::string("z axis") + unit, lowerPanel.Title(), lowerPanel.TimeAxisLabel());
}

} // namespace analyser
