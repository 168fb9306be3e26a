#pragma once

// The real files of other labs' software, read where they are kept beside the source tree.

#include "support/file_text.h"

#include <filesystem>
#include <string>

namespace labfiles::test {

inline std::filesystem::path RealLabFile(const char* name)
{
    return std::filesystem::path(GAIT_REAL_LAB_FILES) / name;
}

} // namespace labfiles::test
