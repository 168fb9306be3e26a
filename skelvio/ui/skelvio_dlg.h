#pragma once

#include "skelvio/model/skelvio_document.h"
#include "skelvio/ui/drag_cursor.h"

#include <QCursor>
#include <QDialog>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>

class QAction;
class QMenu;

namespace uikit {
class WindowPrompt;
}

namespace skelvio {

class CBone;
class CglWnd;

/// Skelvio's main window over its scene document: hosts the view, routes the mouse to it,
/// runs the document's playback timer 1224 and carries the menu, whose commands it hands to
/// the document.
class CSkelvioDlg : public QDialog, private IPlaybackTimer {
    Q_OBJECT
public:
    /// Takes the built skeleton (with its axes) and asks its questions through `prompt`.
    CSkelvioDlg(std::unique_ptr<CBone> root, uikit::WindowPrompt& prompt, QWidget* parent = nullptr);
    ~CSkelvioDlg() override;

    /// The menu item with this command id.
    QAction* Action(int command) const;
    CglWnd* View() const { return m_view; }
    /// The area below the menu bar that receives the mouse, in dialog client coordinates.
    QWidget* Client() const { return m_client; }
    CSkelvioDocument& Document() { return m_document; }
    const QTimer& PlaybackTimer() const { return m_timer; }
    bool DraggingBone() const { return m_draggingBone; }

    /// Runs the menu command that opens `file` (see OpenCommandFor) as if the user had chosen
    /// it in the command's file dialog.
    void Open(const QString& file);
    void UpdateTitle();
    /// Returns the bones 1–17 to their rest rotation and renders.
    void ResetModel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Start(unsigned periodMs) override;
    void Stop() override;

    void BuildMenu();
    QAction* AddCommand(QMenu* menu, const QString& text, int command, bool enabled, void (CSkelvioDlg::*handler)());
    void EnableCommand(int command, bool enabled);
    /// The animation menu as the document's commands stand.
    void ShowCommands();
    /// Shows the drag cursor from its first picture on and keeps an animated one moving.
    void ShowDragCursor();
    void ShowNormalCursor();
    void NextDragCursorStep();
    void Render();

    void OnPlay();
    void OnPause();
    void OnStop();
    void OnLoad();
    void Load(const std::filesystem::path& path);
    void OnSave();
    void OnCreateManually();
    void OnCreateFromData();
    void CreateFromData(const std::filesystem::path& path);
    void OnResetCamera();
    void OnShowAxes();
    void OnTakeKeyframe();
    void OnAbout();
    void OnExit();
    void OnTimer();

    uikit::WindowPrompt& m_prompt;
    // Before the document, which stops it when its animation goes.
    QTimer m_timer;
    CSkelvioDocument m_document;
    QWidget* m_client = nullptr;
    /// A child of m_client: Qt deletes it with the window.
    CglWnd* m_view = nullptr;
    std::map<int, QAction*> m_actions;
    QCursor m_normalCursor;
    AnimatedCursor m_dragCursor;
    std::size_t m_dragCursorStep = 0;
    QTimer m_dragCursorTimer;
    bool m_draggingBone = false;
    QSize m_savedSize;
};

} // namespace skelvio
