#pragma once

// The real files of other labs' software, read where they are kept beside the source tree.

#include "support/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A clone on a machine of its own has no shared folder beside it: there these tests say so and
// are skipped; beside the shared folder they run.
#define SKIP_WITHOUT_REAL_LAB_FILES()                                                               \
    if (!std::filesystem::is_directory(GAIT_REAL_LAB_FILES))                                        \
    GTEST_SKIP() << "the real lab files are not beside the source tree: " GAIT_REAL_LAB_FILES

namespace labfiles::test {

inline std::filesystem::path RealLabFile(const char* name)
{
    return std::filesystem::path(GAIT_REAL_LAB_FILES) / name;
}

} // namespace labfiles::test
