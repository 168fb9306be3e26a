#pragma once

#include "uikit/window_prompt.h"

class QWidget;

namespace uikit {

/// The prompt of a running program: message boxes, file dialogs, popup menus and modal loops.
/// Each box is owned by the modal dialog running at the time, or else by `parent`.
class CQtPrompt : public WindowPrompt {
public:
    explicit CQtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    void Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail) override;
    bool Ask(const std::string& caption, const std::string& question) override;
    Choice AskOrCancel(const std::string& caption, const std::string& question) override;
    std::optional<std::string> AskText(const std::string& caption, const std::string& label) override;
    std::optional<std::filesystem::path> OpenFile(const common::FileRequest& request) override;
    std::optional<std::filesystem::path> SaveFile(const common::FileRequest& request) override;
    std::optional<common::TypedFile> SaveFileOfType(const common::FileRequest& request) override;
    QAction* Popup(QMenu& menu, const QPoint& screenPoint) override;
    int Run(QDialog& dialog) override;

private:
    QWidget* Owner() const;
    std::optional<std::filesystem::path> ChooseFile(const common::FileRequest& request, bool save);

    QWidget* m_parent;
};

} // namespace uikit
