#pragma once

#include "skelvio/model/animation.h"
#include "skelvio/ui/drag_cursor.h"
#include "skelvio/ui/scene_state.h"

#include <QCursor>
#include <QDialog>
#include <QTimer>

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

/// Skelvio's main window: hosts the view of the skeleton, owns the skeleton and the current
/// animation, routes the mouse to the view, plays the animation on timer 1224 and carries the
/// menu with every command.
class CSkelvioDlg : public QDialog, private IPlaybackHost {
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
    CAnimation* Animation() const { return m_animation.get(); }
    const SceneState& Scene() const { return m_scene; }
    CBone* Root() const { return m_root.get(); }
    const QTimer& PlaybackTimer() const { return m_timer; }
    bool DraggingBone() const { return m_draggingBone; }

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
    // Playback drives the timer and the animation menu through these.
    void StartTimer(unsigned periodMs) override;
    void StopTimer() override;
    void EnableItem(PlaybackItem item, bool enabled) override;
    void SetItemText(PlaybackItem item, const std::string& text) override;
    void RedrawMenuBar() override;

    void BuildMenu();
    QAction* AddCommand(QMenu* menu, const QString& text, int command, bool enabled, void (CSkelvioDlg::*handler)());
    void EnableCommand(int command, bool enabled);
    /// Shows the drag cursor from its first picture on and keeps an animated one moving.
    void ShowDragCursor();
    void ShowNormalCursor();
    void NextDragCursorStep();
    void Render();
    void Cleanup();
    /// Destroys the current animation (its timer stops) and starts a new, empty one.
    CAnimation& NewAnimation();

    void OnPlay();
    void OnPause();
    void OnStop();
    void OnLoad();
    void OnSave();
    void OnCreateManually();
    void OnCreateFromData();
    void OnResetCamera();
    void OnShowAxes();
    void OnTakeKeyframe();
    void OnAbout();
    void OnExit();
    void OnTimer();

    uikit::WindowPrompt& m_prompt;
    std::unique_ptr<CBone> m_root;
    SceneState m_scene;
    std::unique_ptr<CAnimation> m_animation;
    QWidget* m_client = nullptr;
    CglWnd* m_view = nullptr;
    QTimer m_timer;
    std::map<int, QAction*> m_actions;
    QCursor m_normalCursor;
    AnimatedCursor m_dragCursor;
    std::size_t m_dragCursorStep = 0;
    QTimer m_dragCursorTimer;
    bool m_draggingBone = false;
    QSize m_savedSize;
};

} // namespace skelvio
