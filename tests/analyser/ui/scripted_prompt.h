/*
 * Plays the user in window tests. When the code under test opens a file dialog, a menu or a modal
 * dialog, the matching override takes the next answer from the front of its queue, and the public
 * fields keep what was shown for later checks. Answers are used up in order at the moment of the
 * call, so a test has to queue them before it triggers the action.
 */
#pragma once

#include "uikit/control_id.h"
#include "uikit/window_prompt.h"

#include <QAction>
#include <QFile>
#include <QDialog>
#include <QMenu>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace analyser::test {

/// Answers the window's questions from queues filled by the test and records what was asked.
/// An empty queue answers like a user who cancels.
class CScriptedPrompt : public uikit::WindowPrompt {
public:
    struct ShownMessage {
        QString caption;
        QString text;
        Icon icon;
    };
    // Holds copies of an action's values, so a test can still check them once the menu is gone.
    struct MenuEntry {
        int command;
        QString text;
        bool checked;
    };

    void Tell(Icon icon, const std::string& caption, const std::string& text, const std::string&) override
    {
        messages.push_back({QString::fromStdString(caption), QString::fromStdString(text), icon});
    }
    // Refuses without recording the question, so a test cannot tell from the prompt that it was
    // asked.
    bool Ask(const std::string&, const std::string&) override { return false; }
    std::optional<std::filesystem::path> OpenFile(const common::FileRequest& request) override
    {
        lastFilter = QString::fromStdString(request.filter);
        lastSuffix = QString::fromStdString(request.defaultExtension);
        lastAnyName = request.anyName;
        return Take(openAnswers);
    }
    // Leaves lastFilter, lastSuffix and lastAnyName alone; they describe the latest OpenFile
    // request.
    std::optional<std::filesystem::path> SaveFile(const common::FileRequest&) override { return Take(saveAnswers); }
    QAction* Popup(QMenu& menu, const QPoint&) override
    {
        lastMenu.clear();
        // An action without a controlId property, such as a plain separator, is listed with
        // command 0.
        for (QAction* action : menu.actions())
            lastMenu.push_back({action->property("controlId").toInt(), action->text(), action->isChecked()});
        ++popups;
        if (menuChoices.empty())
            return nullptr;
        // The choice is a control id, not a position in the menu.
        const int command = menuChoices.front();
        menuChoices.pop_front();
        return uikit::FindControl<QAction>(&menu, command);
    }
    int Run(QDialog& dialog) override
    {
        ++dialogsRun;
        // show() returns at once, where exec() would block in its own event loop before the script
        // could run.
        dialog.show();
        if (dialogScripts.empty()) {
            dialog.reject();
        } else {
            // Taken off the queue before it runs, so a script that leads to another dialog leaves
            // the next script in front for it.
            auto script = std::move(dialogScripts.front());
            dialogScripts.pop_front();
            script(dialog);
        }
        return dialog.result();
    }

    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<int> menuChoices;
    /// Each acts on the dialog while it is open and ends it by clicking OK or Storno.
    std::deque<std::function<void(QDialog&)>> dialogScripts;

    std::vector<ShownMessage> messages;
    std::vector<MenuEntry> lastMenu;
    QString lastFilter;
    QString lastSuffix;
    bool lastAnyName = false;
    int popups = 0;
    int dialogsRun = 0;

private:
    // An empty answer is a cancelled dialog.
    static std::optional<std::filesystem::path> Take(std::deque<QString>& queue)
    {
        if (queue.empty())
            return std::nullopt;
        // A copy, because pop_front destroys the element that front() refers to.
        const QString answer = queue.front();
        queue.pop_front();
        if (answer.isEmpty())
            return std::nullopt;
        return QFile::encodeName(answer).toStdString();
    }
};

} // namespace analyser::test
