#pragma once

#include "labfiles/lab_data.h"

#include "common/status.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace labfiles {

/// The bytes of a C3D file (Intel processor type, floating-point 3D data, POINT:SCALE −1, no
/// analog data): the 512-byte header, the parameter blocks (groups POINT with X_SCREEN "+X" and
/// Y_SCREEN "+Y", ANALOG, TRIAL, MANUFACTURER, SUBJECTS, and EVENT with the foot events where
/// `data` has any) and the frames, each point as X, Y, Z in millimetres and a residual, −1
/// with zeros for a gap.
/// `data` must be in metres, with at most 255 markers named in at most 255 characters each.
std::string FormatC3d(const LabData& data);

/// Why `data` cannot be written as C3D (too many markers, a name too long, a value beyond
/// the floats), or nothing when it can.
std::optional<std::string> C3dCannotHold(const LabData& data);

/// Writes FormatC3d through a temporary file beside `path`; refuses what C3dCannotHold names.
common::Status WriteC3dFile(const std::filesystem::path& path, const LabData& data);

/// Reads a C3D file of the Intel, DEC or MIPS processor type (floating-point or integer 3D data,
/// any analog data skipped) into metres, with the foot events of its EVENT group; `source`
/// names it in messages. A NaN coordinate is a gap. Where a POINT parameter is missing the
/// header's value stands in. Refuses the whole file when any part the data needs is missing,
/// damaged or claims more than the file holds.
common::Outcome<LabData> ParseC3d(std::string_view bytes, std::string_view source, const LabReadOptions& options = {});
common::Outcome<LabData> ReadC3dFile(const std::filesystem::path& path, const LabReadOptions& options = {});

} // namespace labfiles
