#pragma once

#include <cstdlib>
#include <filesystem>

namespace gait::test {

/// The folder of the built programs and their data (obj/): ctest passes it in GAIT_BIN_DIR and
/// runs the tests in the build folder, where it is "bin".
inline std::filesystem::path BinDir()
{
    const char* dir = std::getenv("GAIT_BIN_DIR");
    return dir ? dir : "bin";
}

} // namespace gait::test
