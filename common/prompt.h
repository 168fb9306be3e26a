#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace common {

/// What a file dialog is asked for.
struct FileRequest {
    /// Written as the menus write it: "Text (*.ext)|*.ext|Other (*.a *.b)|*.a;*.b||".
    std::string filter{};
    /// Added to a typed name that has none.
    std::string defaultExtension{};
    /// The name the dialog starts with; empty for none.
    std::string initialName{};
    /// The folder the dialog opens in; empty, or a folder that is missing, leaves it to the dialog.
    std::string startFolder{};
    /// The dialog's title; empty for the dialog's own.
    std::string caption{};
    /// An open dialog that also takes the typed name of a file that does not exist (reading it
    /// reports the failure).
    bool anyName = false;
};

/// A save-file choice and the file type chosen with it: the index of its pair in the request's
/// filter, or -1 where no type can be chosen (the name's extension then says it).
struct TypedFile {
    std::filesystem::path path;
    int type = -1;
};

/// A program's messages, questions and file choices. The windows show them as dialogs; the
/// tests and the command lines answer them without blocking, so every command runs headless.
class Prompt {
public:
    enum class Icon { Information, Warning, Error };
    enum class Choice { Yes, No, Cancel };

    virtual ~Prompt() = default;

    /// A message with an OK button. `text` is the fixed text the user sees; `detail` names the
    /// file and place behind it (may be empty). Information is a notice, not a failure.
    virtual void Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail) = 0;

    /// A question with Yes and No buttons, Yes the default; true for Yes.
    virtual bool Ask(const std::string& caption, const std::string& question) = 0;

    /// A question with Yes, No and Cancel buttons. Where nobody can cancel, it is Ask's answer.
    virtual Choice AskOrCancel(const std::string& caption, const std::string& question)
    {
        return Ask(caption, question) ? Choice::Yes : Choice::No;
    }

    /// A line the user types in a box with `label` over its edit field, OK and Cancel; nothing when
    /// cancelled. Where nobody can type, the box is cancelled.
    virtual std::optional<std::string> AskText([[maybe_unused]] const std::string& caption,
                                               [[maybe_unused]] const std::string& label)
    {
        return std::nullopt;
    }

    /// An open-file dialog; nothing when cancelled.
    virtual std::optional<std::filesystem::path> OpenFile(const FileRequest& request) = 0;

    /// A save-file dialog that asks before overwriting; nothing when cancelled.
    virtual std::optional<std::filesystem::path> SaveFile(const FileRequest& request) = 0;

    /// A save-file dialog for a caller whose files are not always the one named: the name as
    /// typed, no extension added and nothing asked, with the type chosen. Nothing when cancelled.
    virtual std::optional<TypedFile> SaveFileOfType(const FileRequest& request)
    {
        if (auto path = SaveFile(request))
            return TypedFile{std::move(*path)};
        return std::nullopt;
    }
};

} // namespace common
