#pragma once

#include "markora/model/pair_window.h"
#include "markora/model/saved_labels.h"

#include <QDialog>
#include <QHash>
#include <filesystem>
#include <memory>

class QAction;
class QMenu;
class QTimer;

namespace common {
class Prompt;
}

namespace markora {

class CDetectionDlg;
class CFramePanel;
class CStreamPair;
class CVideoStream;
class Launcher;

/// Markora's main window: both streams' panels, navigation controls and status captions, and
/// the menu that reaches every command. It owns the stream pair and is the window the pair
/// drives; questions go through `prompt`, program starts through `launcher`.
class CMarkoraDlg : public QDialog, public PairWindow {
    Q_OBJECT
public:
    /// Without a prompt or launcher the dialog uses message boxes and detached processes.
    explicit CMarkoraDlg(common::Prompt* prompt = nullptr, Launcher* launcher = nullptr, QWidget* parent = nullptr);
    ~CMarkoraDlg() override;

    CStreamPair& Pair() { return *m_pair; }
    /// Opens the recording at `path` into stream n as File > Open does (the command line's
    /// recordings come here too): nothing of it is unsaved yet. True when it opened.
    bool OpenRecording(int n, const std::filesystem::path& path);
    /// The control with this id (null for an unknown id).
    QWidget* Control(int id) const { return m_controls.value(id); }
    /// The menu action of this command id (null for an unknown id).
    QAction* Command(int id) const { return m_commands.value(id); }
    /// Whether the panels show histograms (View > Histogram carries the check mark).
    bool ShowsHistograms() const;
    /// The window's system menu: the About item of the title bar, reached with Alt+Space or a
    /// right-click on the dialog's free area.
    QMenu* SystemMenu() const { return m_systemMenu; }
    /// The playback timer of stream n (1 or 2).
    const QTimer& PlayTimer(int n) const;

    /// Draws one panel into its control: picture or histogram stretched over `size`, markers.
    void DrawPanel(const CFramePanel& panel, QPainter& painter, QSize size) const;
    /// Paints the panel control `id` for the stream that has video and shows it there.
    void DrawStreamPanels(int id, QPainter& painter, QSize size) const;
    /// The frame dialog on panel i of stream n, modal; playback ticks are skipped while it is
    /// open, and the whole window is redrawn after it.
    void OpenFrameDialog(int n, int i);
    /// Tools > Joints > Detection...: the settings dialog, modal, previewing on the panels; OK
    /// gives the settings to the stream pair and stores them.
    void DetectionCommand();
    /// The open detection dialog (null while none is); its rule is previewed on the panels.
    CDetectionDlg* DetectionDialog() const { return m_detectionDlg; }

    // The controls as the stream pair drives them.
    void SetControlText(int id, const std::string& text) override;
    std::string ControlText(int id) const override;
    void SetTrackbarRange(int id, int minimum, int maximum) override;
    void SetTrackbarPosition(int id, int position) override;
    void InvalidateControl(int id) override;
    void StartTimer(int timerId, int periodMs) override;
    void StopTimer(int timerId) override;

    /// Closes the window (Exit, Escape, the close box) once unsaved labels are settled.
    void reject() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Connect();
    void ConnectStream(int n);
    template <typename F>
    void Run(F&& command);
    void OnCommand(int id, void (CMarkoraDlg::*handler)());
    void OpenCommand(int n);
    void StartAnalyserCommand();
    void StartSkelvioCommand();
    void LoadCommand();
    void ExportLabCommand();
    void SaveCommand();
    /// Saves both streams' labels to a chosen file; false when cancelled or failed.
    bool SaveLabels();
    void RememberAllLabels();
    /// Before work is thrown away: asks "Save labels?" when there are unsaved label edits;
    /// true when the caller may go on (saved, or No), false for Cancel or a save not made.
    bool SettleUnsavedLabels();
    void ShowView(bool histogram);
    void RedrawAll();
    void About();
    void UpdatePanelCaptions(const CVideoStream& stream);
    /// The status line: each stream's tracked frames and joint gaps, and where the last export went.
    void UpdateStatusLine();

    std::unique_ptr<common::Prompt> m_ownPrompt;
    std::unique_ptr<Launcher> m_ownLauncher;
    common::Prompt& m_prompt;
    Launcher& m_launcher;
    QHash<int, QWidget*> m_controls;
    QHash<int, QAction*> m_commands;
    QMenu* m_systemMenu = nullptr;
    QTimer* m_playTimers[2] = {nullptr, nullptr};
    bool m_editingFrame = false;
    CDetectionDlg* m_detectionDlg = nullptr;
    std::unique_ptr<CStreamPair> m_pair;
    SavedLabels m_savedLabels;
};

} // namespace markora
