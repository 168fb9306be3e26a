#pragma once

#include "labfiles/lab_data.h"

#include "common/status.h"

#include <optional>
#include <string>
#include <vector>

namespace labfiles {

/// Lab markers laid out as the joint-track file's ten slots: L_HIP, L_KNEE, L_ANKLE, L_HEEL,
/// L_TOES in slots 0–4 and the R_ markers in 5–9.
struct SlotTrack {
    double frameRate = 0;
    LengthUnit unit = LengthUnit::Metres;
    std::size_t frameCount = 0;
    std::vector<common::Point3<double>> joints;  ///< slot s of frame f is element 10·f + s
    std::size_t gapsFilled = 0;    ///< samples made up by FillGaps
};

/// The marker name of joint slot 0–9: "L_HIP" … "L_TOES", "R_HIP" … "R_TOES".
const char* SlotMarkerName(int slot);

/// The ten slots from a file's markers. A file with one side only (as one stream's CSV) gives
/// that side to both halves, as Markora's joint-track files do. Programs that need a value in
/// every frame get each gap filled by linear interpolation between the nearest samples of the
/// same marker (held at the ends); the count of filled samples says how much was made up.
/// Refused, with `source` named: a marker name other than the ten (the message lists what was
/// found), a side with some of its five joints missing, a joint without any sample.
common::Outcome<SlotTrack> ToJointSlots(const LabData& data, const std::string& source);

} // namespace labfiles
