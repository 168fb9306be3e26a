#pragma once

#include "analyser/ui/analyser_prompt.h"
#include "analyser/ui/control_id.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace analyser::test {

/// Answers the window's questions from queues filled by the test and records what was asked.
/// An empty queue answers like a user who cancels.
class CScriptedPrompt : public CAnalyserPrompt {
public:
    struct ShownMessage {
        QString caption;
        QString text;
        Icon icon;
    };
    struct MenuEntry {
        int command;
        QString text;
        bool checked;
    };

    void Message(QWidget*, const QString& caption, const QString& text, Icon icon) override
    {
        messages.push_back({caption, text, icon});
    }
    QString OpenFileName(QWidget*, const QString& filter, const QString& defaultSuffix) override
    {
        lastFilter = filter;
        lastSuffix = defaultSuffix;
        return Take(openAnswers);
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return Take(saveAnswers);
    }
    QAction* Popup(QMenu& menu, const QPoint&) override
    {
        lastMenu.clear();
        for (QAction* action : menu.actions())
            lastMenu.push_back({action->property("controlId").toInt(), action->text(), action->isChecked()});
        ++popups;
        if (menuChoices.empty())
            return nullptr;
        const int command = menuChoices.front();
        menuChoices.pop_front();
        return FindControl<QAction>(&menu, command);
    }
    int Run(QDialog& dialog) override
    {
        ++dialogsRun;
        dialog.show();
        if (dialogScripts.empty()) {
            dialog.reject();
        } else {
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
    int popups = 0;
    int dialogsRun = 0;

private:
    static QString Take(std::deque<QString>& queue)
    {
        if (queue.empty())
            return {};
        QString answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

} // namespace analyser::test
