/*
 * Stands in for the user in tests: file questions are answered from a queue, and messages, file
 * requests and dialog titles are kept for the test to compare. No dialog or menu is opened, so a
 * test cannot block on one.
 */
#pragma once

#include "uikit/window_prompt.h"

#include <QDialog>
#include <QFile>
#include <QStringList>

#include <deque>

namespace skelvio::test {

/// Answers the window's questions from a script and records what was asked.
class ScriptedPrompt : public uikit::WindowPrompt {
public:
    struct FileQuestion {
        bool save;
        QString defaultExtension, filter, startFolder;
    };

    // An entry without a value plays a cancelled dialog, and so does an empty queue.
    std::deque<std::optional<QString>> answers;  ///< paths for the file dialogs, in order
    std::vector<FileQuestion> fileQuestions;
    QStringList messages;                         ///< "title: text"
    QStringList modalTitles;

    void Tell(Icon, const std::string& caption, const std::string& text, const std::string&) override
    {
        messages << QString::fromStdString(caption + ": " + text);
    }
    // Answers no to every question and keeps no record of it.
    bool Ask(const std::string&, const std::string&) override { return false; }
    std::optional<std::filesystem::path> OpenFile(const common::FileRequest& request) override
    {
        return Answer(false, request);
    }
    std::optional<std::filesystem::path> SaveFile(const common::FileRequest& request) override
    {
        return Answer(true, request);
    }
    QAction* Popup(QMenu&, const QPoint&) override { return nullptr; }
    // Returns as if the user had cancelled, without running the dialog.
    int Run(QDialog& dialog) override
    {
        modalTitles << dialog.windowTitle();
        return QDialog::Rejected;
    }

private:
    // Records the question before looking for an answer, so cancelled dialogs are listed too.
    std::optional<std::filesystem::path> Answer(bool save, const common::FileRequest& request)
    {
        fileQuestions.push_back({save, QString::fromStdString(request.defaultExtension),
                                 QString::fromStdString(request.filter), QString::fromStdString(request.startFolder)});
        if (answers.empty())
            return std::nullopt;
        const auto answer = answers.front();
        answers.pop_front();
        if (!answer)
            return std::nullopt;
        // Encoded as Qt encodes file names for the system, so names beyond ASCII reach the right
        // file.
        return QFile::encodeName(*answer).toStdString();
    }
};

} // namespace skelvio::test
