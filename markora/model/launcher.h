#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace markora {

/// Starts another program of the suite as its own process, detached and without a shell:
/// nothing is waited for and nothing comes back but whether it started.
class Launcher {
public:
    virtual ~Launcher() = default;

    /// Starts `program` (a full path) with `arguments` passed as they are; true when it started.
    virtual bool Start(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments) = 0;
};

} // namespace markora
