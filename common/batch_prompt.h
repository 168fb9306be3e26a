#pragma once

#include "common/prompt.h"

#include <iosfwd>

namespace common {

/// The command lines' prompt: every message and question becomes a line "caption: text
/// (detail)" on `out`, with the caption in lower case; every question is answered Yes and every
/// file dialog cancelled. A warning or an error marks the command that caused it as failed.
class BatchPrompt : public Prompt {
public:
    explicit BatchPrompt(std::ostream& out) : m_out(out) {}

    void Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail) override;
    bool Ask(const std::string& caption, const std::string& question) override;
    std::optional<std::filesystem::path> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> SaveFile(const FileRequest&) override { return std::nullopt; }

    /// Whether a warning or an error was told since the last call.
    bool TakeFailure();

private:
    std::ostream& m_out;
    bool m_failed = false;
};

} // namespace common
