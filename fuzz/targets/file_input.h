#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace gait::fuzz {

/// The readers under test take paths; each input is written to one private file, reused.
inline const std::filesystem::path& InputFile(const std::string& extension)
{
    // In memory where the system offers it: the file is rewritten for every input.
    static const std::filesystem::path folder =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    static const std::filesystem::path path = folder / ("gait-fuzz-" + std::to_string(::getpid()) + extension);
    return path;
}

inline const std::filesystem::path& WriteInput(const std::uint8_t* data, std::size_t size, const std::string& extension)
{
    const std::filesystem::path& path = InputFile(extension);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace gait::fuzz
