#pragma once

#include "markora/model/prompt.h"

#include <QStringList>

class QWidget;

namespace markora {

/// Markora's messages, questions and file choices as Qt dialogs owned by `parent`.
class CQtPrompt : public Prompt {
public:
    explicit CQtPrompt(QWidget* parent) : m_parent(parent) {}

    void Tell(const std::string& message, const std::string& detail) override;
    void Inform(const std::string& message, const std::string& detail) override;
    bool Ask(const std::string& question) override;
    Choice AskOrCancel(const std::string& question) override;
    std::optional<std::filesystem::path> ChooseOpenFile(const FileRequest& request) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const FileRequest& request) override;

    /// "AVI Files (*.avi)|*.avi||" in Qt's form: one "Text (*.ext)" entry per pair.
    static QStringList NameFilters(const std::string& filter);

private:
    std::optional<std::filesystem::path> ChooseFile(const FileRequest& request, bool save);

    QWidget* m_parent;
};

} // namespace markora
