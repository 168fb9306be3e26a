/*
 * Stands in for a user at popup menus and modal dialogs: each is recorded first, then the next
 * queued choice or script decides how it ends.
 */
#include "support/scripted_window_prompt.h"

#include "uikit/control_id.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

namespace gait::test {

std::vector<std::string> ScriptedWindowPrompt::Dialogs() const
{
    std::vector<std::string> titles;
    for (const auto& exchange : Exchanges({Kind::Dialog}))
        titles.push_back(exchange.text);
    return titles;
}

QAction* ScriptedWindowPrompt::Popup(QMenu& menu, const QPoint&)
{
    Record({Kind::Menu, menu.title().toStdString()});
    // Filled before the choice is looked up, so a cancelled menu can be inspected too; an action
    // without a controlId property is listed as 0.
    m_lastMenu.clear();
    for (QAction* action : menu.actions())
        m_lastMenu.push_back({action->property("controlId").toInt(), action->text(), action->isChecked()});
    const std::optional<int> command = Next(m_menuChoices, "no choice queued for the menu");
    return command ? uikit::FindControl<QAction>(&menu, *command) : nullptr;
}

int ScriptedWindowPrompt::Run(QDialog& dialog)
{
    Record({Kind::Dialog, dialog.windowTitle().toStdString()});
    // Shown without an event loop of its own, so the script runs at once on the visible dialog.
    dialog.show();
    if (const auto script = Next(m_dialogScripts, "no script queued for the dialog " + dialog.windowTitle().toStdString()))
        (*script)(dialog);
    else
        dialog.reject();
    return dialog.result();
}

} // namespace gait::test
