#pragma once

#include "skelvio/ui/skelvio_prompt.h"

#include <QDialog>
#include <QStringList>

#include <deque>

namespace skelvio::test {

/// Answers the window's questions from a script and records what was asked.
class ScriptedPrompt : public CSkelvioPrompt {
public:
    struct FileQuestion {
        bool save;
        QString defaultExtension, filter, startFolder;
    };

    std::deque<std::optional<QString>> answers;  ///< paths for the file dialogs, in order
    std::vector<FileQuestion> fileQuestions;
    QStringList messages;                         ///< "title: text"
    QStringList modalTitles;

    std::optional<QString> OpenFile(const QString& ext, const QString& filter, const QString& folder) override
    {
        return Answer(false, ext, filter, folder);
    }
    std::optional<QString> SaveFile(const QString& ext, const QString& filter) override { return Answer(true, ext, filter, {}); }
    void Message(const QString& title, const QString& text) override { messages << title + ": " + text; }
    void RunModal(QDialog& dialog) override { modalTitles << dialog.windowTitle(); }

private:
    std::optional<QString> Answer(bool save, const QString& ext, const QString& filter, const QString& folder)
    {
        fileQuestions.push_back({save, ext, filter, folder});
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace skelvio::test
