#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace markora {

/// What a file dialog is asked for; `filter` keeps the menus' "Text (*.ext)|*.ext||" form.
struct FileRequest {
    std::string defaultExtension;
    std::string initialName;
    std::string filter;
};

/// Markora's messages, questions and file choices. The window shows them as dialogs; tests and
/// the batch command line answer them from a script, so every command runs without blocking.
class Prompt {
public:
    virtual ~Prompt() = default;

    /// A message with an OK button. `message` is the fixed text the user sees; `detail` names
    /// the file and place behind it (may be empty).
    virtual void Tell(const std::string& message, const std::string& detail) = 0;

    /// A notice that is not a failure, with an OK button (the batch command line carries on).
    virtual void Inform(const std::string& message, const std::string& detail) = 0;

    /// A question with Yes and No buttons; true for Yes.
    virtual bool Ask(const std::string& question) = 0;

    enum class Choice { Yes, No, Cancel };
    /// A question with Yes, No and Cancel buttons. Where nobody can cancel, it is Ask's answer.
    virtual Choice AskOrCancel(const std::string& question) { return Ask(question) ? Choice::Yes : Choice::No; }

    /// An open-file dialog for an existing file; nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseOpenFile(const FileRequest& request) = 0;

    /// A save-file dialog that asks before overwriting; nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseSaveFile(const FileRequest& request) = 0;
};

} // namespace markora
