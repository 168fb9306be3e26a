#pragma once

#include "labfiles/lab_data.h"

#include "common/status.h"

#include <filesystem>
#include <string>

namespace labfiles {

/// The file name's extension in lower case, with its dot (".trc"); empty without one.
std::string LowerExtension(const std::filesystem::path& path);

/// True for the extensions of the lab's files: .trc, .c3d and .csv (any case).
bool IsLabFile(const std::filesystem::path& path);

/// True for a file named as a lab file (IsLabFile) that begins as its format does: a TRC's
/// "PathFileType", a CSV's "frame,time [s]" header, a C3D's 0x50 second byte; also when it
/// cannot be read, so that its reader says why. A file so named that begins otherwise is a
/// joint-track file, as such names were read before lab files were.
bool ReadsAsLabFile(const std::filesystem::path& path);

/// Reads a .trc, .c3d or .csv file by its extension.
common::Outcome<LabData> ReadLabFile(const std::filesystem::path& path, const LabReadOptions& options = {});

} // namespace labfiles
