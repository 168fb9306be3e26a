/*
 * Builds one leg's track from a lab file: marker names are matched to joint slots once, then each
 * frame's points are copied through those indices, with y turned downwards.
 */
#include "analyser/model/gait/lab_file_legs.h"

#include "labfiles/joint_slots.h"

#include <array>

namespace analyser::cycles {
namespace {

// The markers of one side's five joints, by index into the file's markers.
std::array<std::optional<std::size_t>, kJointCount> SideMarkers(const labfiles::LabData& data, Side side)
{
    std::array<std::optional<std::size_t>, kJointCount> found;
    // Slots run left leg first, then right, in Joint order, so the right heel is 5 + 3 = 8.
    const int first = side == Side::Left ? 0 : kJointCount;
    for (int j = 0; j < kJointCount; ++j)
        for (std::size_t m = 0; m < data.markers.size() && !found[j]; ++m)
            if (data.markers[m] == labfiles::SlotMarkerName(first + j))
                found[j] = m;
    return found;
}

bool Any(const std::array<std::optional<std::size_t>, kJointCount>& markers)
{
    for (const auto& m : markers)
        if (m)
            return true;
    return false;
}

} // namespace

std::optional<LegTrack> LegOfLabData(const labfiles::LabData& data, Side side)
{
    auto markers = SideMarkers(data, side);
    // One marker of the asked side is enough to keep that side; its other joints become gaps and
    // the two legs are never mixed.
    if (!Any(markers))
        markers = SideMarkers(data, side == Side::Left ? Side::Right : Side::Left);
    if (!Any(markers))
        return std::nullopt;
    // Pixel data already point down; metres point up.
    const double down = data.unit == labfiles::LengthUnit::Metres ? -1 : 1;
    LegTrack leg;
    for (int j = 0; j < kJointCount; ++j) {
        // Sized before the skip, so a joint without a marker still has a NaN point per frame;
        // LegTrack::At would throw on a shorter vector.
        leg.joints[j].resize(data.frameCount);
        if (!markers[j])
            continue;
        for (std::size_t f = 0; f < data.frameCount; ++f)
            if (const auto& p = data.At(f, *markers[j]))
                leg.joints[j][f] = {p->x, down * p->y};
    }
    return leg;
}

} // namespace analyser::cycles
