#pragma once

#include <QDialog>
#include <QHash>

class QAction;
class QMenu;

namespace markora {

/// Markora's main window: both streams' panels, navigation controls and status captions, and
/// the menu that reaches every command.
class CMarkoraDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMarkoraDlg(QWidget* parent = nullptr);
    ~CMarkoraDlg() override;

    /// The control with this id (null for an unknown id).
    QWidget* Control(int id) const { return m_controls.value(id); }
    /// The menu action of this command id (null for an unknown id).
    QAction* Command(int id) const { return m_commands.value(id); }
    /// Whether the panels show histograms (View > Histogram carries the check mark).
    bool ShowsHistograms() const;
    /// The window's system menu: the About item of the title bar, reached with Alt+Space or a
    /// right-click on the dialog's free area.
    QMenu* SystemMenu() const { return m_systemMenu; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowView(bool histogram);
    void About();

    QHash<int, QWidget*> m_controls;
    QHash<int, QAction*> m_commands;
    QMenu* m_systemMenu = nullptr;
};

} // namespace markora
