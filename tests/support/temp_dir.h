/*
 * Keeps a uniquely named folder under the system's temporary path for the lifetime of one object.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace gait::test {

/// A fresh folder for one test, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            m_path = base / ("gait-test-" + std::to_string(rd()) + std::to_string(rd()));
            // False means the name is already taken, so another is drawn; other failures throw.
            if (std::filesystem::create_directory(m_path))
                break;
        }
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error_code overload reports failure without throwing from the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, while the other object may still use it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace gait::test
