#pragma once

#include "labfiles/lab_axes.h"
#include "labfiles/lab_data.h"
#include "labfiles/marker_mapping.h"

#include "common/status.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace labfiles {

/// How a lab file's markers become the joints: a mapping given by hand (else the presets are
/// tried), and the vertical forced (else the data decide).
struct JointReading {
    std::optional<MarkerMapping> mapping;
    std::optional<SignedAxis> up;
};

/// The joints of a lab file: the markers L_HIP … R_TOES of the legs it holds, every other
/// marker left out, and `note` saying how they were found (the preset or mapping, and the
/// vertical where it is not the one the file suggests).
struct JointMarkers {
    LabData data;
    std::string note;
};

/// The vertical a file suggests before its data are looked at, and why.
struct ExpectedUp {
    SignedAxis axis;
    std::string why;  ///< "the default for C3D", "POINT:Y_SCREEN" …
};

/// Z for C3D, Y for TRC and CSV.
ExpectedUp ExpectedUpOf(const std::filesystem::path& path);

/// The mapped joints of `data`. Data in metres are turned into the lab's sagittal axes: X
/// forward along the walk, Y up, Z to the side (forward × up). The vertical is `how.up`, else
/// what the joints show (hip above knee above heel), else `expected`; the walking direction
/// is the feet's heel → toes line, else the hip's travel (see AxesOfWalk). A walk that runs
/// along the file's X with Y up keeps its coordinates. Pixel data keep theirs (image axes).
/// Refused, naming `source` and the markers found, when no mapping or preset gives a leg.
common::Outcome<JointMarkers> ToJointMarkers(const LabData& data, const JointReading& how, const ExpectedUp& expected,
                                             std::string_view source);

/// ReadLabFile, then ToJointMarkers with the file's expected vertical.
common::Outcome<JointMarkers> ReadJointMarkers(const std::filesystem::path& path, const JointReading& how);

} // namespace labfiles
