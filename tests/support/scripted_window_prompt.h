#pragma once

#include "support/scripted_prompt.h"
#include "uikit/window_prompt.h"

#include <QString>

#include <deque>
#include <functional>

namespace gait::test {

/// The scripted prompt of a window: it also runs the window's popup menus and modal dialogs
/// from queues. It starts cancelling what is not queued (see CancelUnqueued), as the window
/// tests script only the boxes they look into.
class ScriptedWindowPrompt : public BasicScriptedPrompt<uikit::WindowPrompt> {
public:
    /// One item of the last popup menu: its control id, text and check mark.
    struct MenuEntry {
        int command;
        QString text;
        bool checked;
    };

    ScriptedWindowPrompt() { CancelUnqueued(); }

    /// The item with this control id is chosen in the next popup menu.
    void QueueMenuChoice(int command) { m_menuChoices.push_back(command); }
    /// Acts on the next dialog while it is open and ends it by clicking OK or Storno.
    void QueueDialog(std::function<void(QDialog&)> script) { m_dialogScripts.push_back(std::move(script)); }

    const std::vector<MenuEntry>& LastMenu() const { return m_lastMenu; }
    /// How many popup menus have been shown.
    std::size_t Popups() const { return Exchanges({Kind::Menu}).size(); }
    /// The titles of the dialogs run, in order.
    std::vector<std::string> Dialogs() const;

    QAction* Popup(QMenu& menu, const QPoint& screenPoint) override;
    int Run(QDialog& dialog) override;

private:
    std::deque<std::optional<int>> m_menuChoices;
    std::deque<std::optional<std::function<void(QDialog&)>>> m_dialogScripts;
    std::vector<MenuEntry> m_lastMenu;
};

} // namespace gait::test
