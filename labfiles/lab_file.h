#pragma once

#include "labfiles/lab_data.h"

#include <filesystem>

namespace labfiles {

/// True for the extensions of the lab's files: .trc, .c3d and .csv (any case).
bool IsLabFile(const std::filesystem::path& path);

/// Reads a .trc, .c3d or .csv file by its extension.
LabOutcome ReadLabFile(const std::filesystem::path& path);

} // namespace labfiles
