/*
 * Sorts named joint markers into ten fixed slots per frame, with no gaps left. ToJointSlots
 * refuses unknown names and incomplete legs before it copies anything, so the copying loop can
 * count on at least one whole leg. Filled then closes the gaps of one marker at a time, and a leg
 * that is absent is supplied from the other.
 */
#include "labfiles/joint_slots.h"

#include "labfiles/marker_mapping.h"

#include "jointtrack/gap_filling.h"

#include <array>

namespace labfiles {
namespace {

// The position is the slot number. Left and right list their joints in the same order, so slot / 5
// is the side and a distance of 5 leads to the same joint of the other leg.
constexpr std::array<const char*, 10> kSlotNames = {"L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES",
                                                    "R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL", "R_TOES"};

/// Samples of one marker with every gap filled from its neighbours; false when it has none.
bool Filled(const LabData& data, std::size_t marker, std::vector<LabSample>& out, std::size_t& gaps)
{
    out.resize(data.frameCount);
    for (std::size_t f = 0; f < data.frameCount; ++f)
        out[f] = data.At(f, marker);
    const auto between = [](const common::Point3<double>& a, const common::Point3<double>& b, double t) {
        return common::Point3<double>{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
    };
    gaps += jointtrack::FillGaps(out.size(), [&](std::size_t f) -> LabSample& { return out[f]; }, between);
    // After filling, the first sample stands for all of them: it is empty only if the marker had
    // none to fill from. Without frames there is nothing to miss.
    return data.frameCount == 0 || out.front().has_value();
}

} // namespace

// at() throws for a slot outside 0 to 9; a negative one becomes a huge index and throws as well.
const char* SlotMarkerName(int slot) { return kSlotNames.at(static_cast<std::size_t>(slot)); }

common::Outcome<SlotTrack> ToJointSlots(const LabData& data, const std::string& source)
{
    std::array<std::optional<std::size_t>, 10> markerOfSlot;
    std::vector<std::string> unknown;
    for (std::size_t m = 0; m < data.markers.size(); ++m) {
        std::size_t slot = 0;
        while (slot < kSlotNames.size() && data.markers[m] != kSlotNames[slot])
            ++slot;
        // Unknown names are collected so that one message can list them all. When a joint's name
        // occurs twice, the first marker keeps the slot.
        if (slot == kSlotNames.size())
            unknown.push_back(data.markers[m]);
        else if (!markerOfSlot[slot])
            markerOfSlot[slot] = m;
    }
    const std::string names = "L_HIP, L_KNEE, L_ANKLE, L_HEEL, L_TOES and the same with R_";
    if (!unknown.empty())
        return {std::nullopt, {common::StatusCode::NoMarkers, source + ": the markers " + MarkerList(unknown) + " are none of the ten joints (" + names
                               + "); the file names " + MarkerList(data.markers)}};
    std::array<int, 2> present{};
    for (std::size_t s = 0; s < 10; ++s)
        present[s / 5] += markerOfSlot[s] ? 1 : 0;
    for (int side = 0; side < 2; ++side)
        if (present[side] != 0 && present[side] != 5)
            return {std::nullopt, {common::StatusCode::NoMarkers, source + ": a leg needs all five joints (" + names + "); the file names " + MarkerList(data.markers)}};
    if (present[0] == 0 && present[1] == 0)
        return {std::nullopt, {common::StatusCode::NoMarkers, source + ": no joint markers (" + names + "); the file names " + MarkerList(data.markers)}};

    SlotTrack track;
    track.frameRate = data.frameRate;
    track.unit = data.unit;
    track.frameCount = data.frameCount;
    track.joints.resize(10 * data.frameCount);
    std::vector<LabSample> samples;
    for (std::size_t s = 0; s < 10; ++s) {
        // A missing side mirrors the other one.
        const std::size_t from = markerOfSlot[s] ? s : (s + 5) % 10;
        // The leg checks above make this dereference valid: if slot 7 has no marker, the right leg
        // is absent and slot (7 + 5) % 10 = 2, the left ankle, has one.
        if (!Filled(data, *markerOfSlot[from], samples, track.gapsFilled))
            return {std::nullopt, {common::StatusCode::NoMarkers, source + ": the marker " + kSlotNames[from] + " has no sample in any frame"}};
        // Filled has succeeded, so each sample holds a value. Joints lie frame by frame: slot 3 of
        // frame 2 is at index 23.
        for (std::size_t f = 0; f < data.frameCount; ++f)
            track.joints[10 * f + s] = *samples[f];
    }
    return {std::move(track), {}};
}

} // namespace labfiles
