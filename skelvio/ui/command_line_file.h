#pragma once

#include "uikit/window_prompt.h"

#include <QString>

namespace skelvio {

/// `skelvio --open FILE` runs the window's own command for FILE, with FILE as the answer of its
/// file dialog: this prompt answers the first open-file question with FILE and hands every
/// other question to the prompt it wraps.
class CCommandLineFilePrompt : public uikit::WindowPrompt {
public:
    CCommandLineFilePrompt(uikit::WindowPrompt& prompt, QString file) : m_prompt(prompt), m_file(std::move(file)) {}

    void Tell(Icon icon, const std::string& caption, const std::string& text, const std::string& detail) override;
    bool Ask(const std::string& caption, const std::string& question) override;
    Choice AskOrCancel(const std::string& caption, const std::string& question) override;
    std::optional<std::string> AskText(const std::string& caption, const std::string& label) override;
    std::optional<std::filesystem::path> OpenFile(const common::FileRequest& request) override;
    std::optional<std::filesystem::path> SaveFile(const common::FileRequest& request) override;
    QAction* Popup(QMenu& menu, const QPoint& screenPoint) override;
    int Run(QDialog& dialog) override;

private:
    uikit::WindowPrompt& m_prompt;
    QString m_file;
};

/// The menu command that opens FILE: Create > Using Data File for a joint-track file (".skd"),
/// otherwise Load.
int OpenCommandFor(const QString& file);

} // namespace skelvio
