#pragma once

#include "markora/model/launcher.h"

namespace markora {

/// Starts a program as a detached process, with its arguments passed as they are and no shell.
class CQtLauncher : public Launcher {
public:
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override;
};

} // namespace markora
