#pragma once

#include "analyser/model/gait/leg_track.h"

#include "labfiles/lab_data.h"

#include <optional>

namespace analyser::cycles {

/// One leg of a lab file, its gaps kept: the side's markers L_HIP … L_TOES or R_HIP … R_TOES,
/// or the other side's when the file holds only that one (as one stream's file does). Lab
/// coordinates put X forward along the image's x and Y up; the leg gets them with y pointing
/// down, as the angles expect of image coordinates. Nothing when the file holds neither side.
std::optional<LegTrack> LegOfLabData(const labfiles::LabData& data, Side side);

} // namespace analyser::cycles
