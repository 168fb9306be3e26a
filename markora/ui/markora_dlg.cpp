/*
 * Connects the main window's menus, buttons, sliders and panels to a stream pair, which holds the
 * two streams and carries out their commands. Run wraps commands and turns the failures it knows
 * into a message. The pair answers through the methods at the end, which set texts, move sliders,
 * ask for redraws and run the playback timers, all addressed by id. Painting reads the frames from
 * the pair each time, so a redraw request needs no data. m_savedLabels keeps what counts as saved,
 * and SettleUnsavedLabels compares with it before labels could be lost.
 */
#include "markora/ui/markora_dlg.h"

#include "markora/model/avi_frame_source.h"
#include "markora/model/joint_commands.h"
#include "markora/model/joint_gaps.h"
#include "markora/model/lab_export.h"
#include "markora/model/messages.h"
#include "markora/model/program_launch.h"
#include "markora/model/stream_control_ids.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"
#include "markora/ui/control_ids.h"
#include "markora/ui/detection_dlg.h"
#include "markora/ui/detection_preview.h"
#include "markora/ui/frame_dlg.h"
#include "markora/ui/main_dialog_layout.h"
#include "markora/ui/main_menu.h"
#include "markora/ui/markora_about.h"
#include "markora/ui/markora_icon.h"
#include "markora/ui/markora_settings.h"
#include "markora/ui/panel_control.h"
#include "markora/ui/panel_painter.h"
#include "markora/ui/qt_launcher.h"
#include "common/leading_number.h"
#include "uikit/dialog_font.h"
#include "uikit/hand_over_folder.h"
#include "uikit/qt_prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace markora {
namespace {

constexpr int kPanelMarkerSize = 5;

// The framework's text for a command stopped by an index outside a list.
constexpr char kImproperArgument[] = "Encountered an improper argument.";
constexpr char kCommandFailed[] = "The command could not be completed.";

// AVI first, as the menus always offered it; then what phones and cameras write.
const common::FileRequest kAviRequest{
    .filter = "AVI Files (*.avi)|*.avi|Videos (*.mp4 *.mov *.mkv *.avi)|*.mp4;*.mov;*.mkv;*.avi|All files|*||",
    .defaultExtension = "avi", .initialName = "*.avi"};
// Shared by LoadCommand and SaveLabels, so both offer the same file type.
const common::FileRequest kLabelRequest{.filter = "Skelvio Animation files (*.sks)|*.sks||", .defaultExtension = "sks"};

// Progress bar 1047 while a stream is segmented. The command holds the event loop, so every
// step is painted at once.
class CProgressControl : public ProgressBar {
public:
    // Borrows the bar, which must outlive this object.
    explicit CProgressControl(QProgressBar& bar) : m_bar(bar) {}

    void Begin(int last) override
    {
        m_bar.show();
        // With `last` 0 the range is 0 to 0, which Qt shows as a busy bar without a fraction.
        m_bar.setRange(0, last);
        m_bar.setValue(0);
        m_bar.repaint();
    }
    void Advance(int position) override
    {
        m_bar.setValue(position);
        m_bar.repaint();
    }
    void End() override { m_bar.hide(); }

private:
    QProgressBar& m_bar;
};

// The folder of the running executable, whatever the working directory is; Qt knows it only once
// the application object exists.
std::filesystem::path ProgramFolder()
{
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

} // namespace

// A prompt or launcher passed in is borrowed and must outlive the dialog; for a null one the
// dialog makes and owns its own. The references bind to whichever applies, so the owning members
// have to be declared before them: members are initialised in the order of their declaration.
CMarkoraDlg::CMarkoraDlg(common::Prompt* prompt, Launcher* launcher, QWidget* parent)
    : QDialog(parent),
      m_ownPrompt(prompt ? nullptr : std::make_unique<uikit::CQtPrompt>(this)),
      m_ownLauncher(launcher ? nullptr : std::make_unique<CQtLauncher>()),
      m_prompt(prompt ? *prompt : *m_ownPrompt),
      m_launcher(launcher ? *launcher : *m_ownLauncher)
{
    setWindowTitle(QStringLiteral("Markora"));
    setWindowIcon(MarkoraIcon());
    setFont(uikit::DialogFont(QStringLiteral("Arial Unicode MS")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(BuildMainMenu(this, m_commands));
    auto* client = new QWidget(this);
    client->setFixedSize(MainDialogClientSize());
    layout->addWidget(client);
    // Holds the dialog at its size hint, the fixed client plus the menu bar, so the user can't
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_controls = BuildMainDialogLayout(client);

    // Opened by Alt+Space at the top left corner of the dialog, and by a right click at the mouse
    // through contextMenuEvent.
    m_systemMenu = new QMenu(this);
    QAction* about = m_systemMenu->addAction(QStringLiteral("&About Markora..."));
    about->setProperty("commandId", ids::kCmdAbout);
    connect(about, &QAction::triggered, this, &CMarkoraDlg::About);
    auto* systemKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(systemKey, &QShortcut::activated, this, [this] { m_systemMenu->popup(mapToGlobal(QPoint(0, 0))); });

    for (int n = 0; n < 2; ++n) {
        m_playTimers[n] = new QTimer(this);
        // Qt's default coarse timer may be off by 5 percent, for example 2 ms in a period of 40
        // ms, which would make playback uneven.
        m_playTimers[n]->setTimerType(Qt::PreciseTimer);
        // The handler captures this copy by value, as `n` is gone by the time the timer fires.
        const int stream = n + 1;
        connect(m_playTimers[n], &QTimer::timeout, this, [this, stream] {
            // The frame dialog's own event loop still delivers ticks; they are dropped here, not
            // saved up, and playback goes on with the first tick after it closes.
            if (!m_editingFrame)
                Run([&] { m_pair->PlayTick(stream); });
        });
    }

    // The pair gets this dialog to call back into, so the controls and timers are made before it.
    m_pair = std::make_unique<CStreamPair>(*this, m_prompt, AviFrameSources());
    const bool byLabel = StoredExportByLabel();
    // Set before Connect, so the `toggled` handler does not run and write the setting back; the
    // pair is therefore told directly.
    Command(ids::kCmdExportByLabel)->setChecked(byLabel);
    m_pair->SetExportByLabel(byLabel);
    m_pair->Detection() = StoredDetectionSettings();
    Connect();
}

CMarkoraDlg::~CMarkoraDlg()
{
    // The timers are children of the dialog, and the base class deletes them only after the
    // members, m_pair among them, are gone. A stopped timer can't reach the pair in between.
    for (QTimer* timer : m_playTimers)
        timer->stop();
}

// Streams count from 1 and the array from 0, so stream 2 has m_playTimers[1]; any other number
// throws.
const QTimer& CMarkoraDlg::PlayTimer(int n) const
{
    if (n != 1 && n != 2)
        throw std::out_of_range("no playback timer " + std::to_string(n));
    return *m_playTimers[n - 1];
}

// Runs `command` at once. out_of_range and invalid_argument are siblings under logic_error, so
// each needs its own handler; runtime_error also covers std::filesystem::filesystem_error. Other
// exceptions pass through. What the command did before it threw stays done, and the caller goes on
// after Run as if it had succeeded, so a caller that depends on the result has to keep a flag, as
// SettleUnsavedLabels does.
template <typename F>
void CMarkoraDlg::Run(F&& command)
{
    // A command stopped by a bad index, or by a failure the model could not turn into a
    // result, tells why and leaves the window running.
    try {
        command();
    } catch (const std::out_of_range& e) {
        m_prompt.Tell(common::Prompt::Icon::Warning, kCaption, kImproperArgument, e.what());
    } catch (const std::invalid_argument& e) {
        m_prompt.Tell(common::Prompt::Icon::Warning, kCaption, kImproperArgument, e.what());
    } catch (const std::runtime_error& e) {
        m_prompt.Tell(common::Prompt::Icon::Warning, kCaption, kCommandFailed, e.what());
    }
}

// For handlers without arguments; commands that need a stream number or work on the pair directly
// are connected with a lambda in Connect.
void CMarkoraDlg::OnCommand(int id, void (CMarkoraDlg::*handler)())
{
    connect(Command(id), &QAction::triggered, this, [this, handler] { Run([&] { (this->*handler)(); }); });
}

void CMarkoraDlg::Connect()
{
    ConnectStream(1);
    ConnectStream(2);
    connect(Command(ids::kCmdOpen1), &QAction::triggered, this, [this] { Run([&] { OpenCommand(1); }); });
    connect(Command(ids::kCmdOpen2), &QAction::triggered, this, [this] { Run([&] { OpenCommand(2); }); });
    connect(Command(ids::kCmdReset1), &QAction::triggered, this, [this] { Run([&] { m_pair->ResetCommand(1); }); });
    connect(Command(ids::kCmdReset2), &QAction::triggered, this, [this] { Run([&] { m_pair->ResetCommand(2); }); });
    OnCommand(ids::kCmdExportLab, &CMarkoraDlg::ExportLabCommand);
    OnCommand(ids::kCmdStartAnalyser, &CMarkoraDlg::StartAnalyserCommand);
    OnCommand(ids::kCmdStartSkelvio, &CMarkoraDlg::StartSkelvioCommand);
    // reject is virtual, so this reaches CMarkoraDlg::reject and its question about unsaved
    // labels.
    connect(Command(ids::kCmdExit), &QAction::triggered, this, &QDialog::reject);
    connect(Command(ids::kCmdVideo), &QAction::triggered, this, [this] { ShowView(false); });
    connect(Command(ids::kCmdHistogram), &QAction::triggered, this, [this] { ShowView(true); });
    connect(Command(ids::kCmdFindSamples), &QAction::triggered, this, [this] { Run([&] { m_pair->FindSamples(); }); });
    connect(Command(ids::kCmdLock), &QAction::triggered, this, [this] { Run([&] { m_pair->Lock(); }); });
    connect(Command(ids::kCmdUnlock), &QAction::triggered, this, [this] { Run([&] { m_pair->Unlock(); }); });
    connect(Command(ids::kCmdSegmentation), &QAction::triggered, this, [this] {
        Run([&] {
            // Cancel, or a save that did not succeed, ends the command before any label is
            // touched.
            if (!SettleUnsavedLabels())
                return;
            CProgressControl progress(*static_cast<QProgressBar*>(Control(ids::kProgress)));
            const auto segmented = SegmentCommand(*m_pair, m_prompt, &progress);
            // Fresh labels from segmentation count as saved, but only in the streams that were
            // segmented: flags of true and false renew stream 1 and leave what is remembered for
            // stream 2.
            for (int n = 1; n <= 2; ++n)
                if (segmented[static_cast<std::size_t>(n - 1)])
                    m_savedLabels.Remember(*m_pair, n);
        });
    });
    connect(Command(ids::kCmdSort), &QAction::triggered, this, [this] { Run([&] { SortCommand(*m_pair, m_prompt); }); });
    connect(Command(ids::kCmdTrack), &QAction::triggered, this, [this] { Run([&] { TrackCommand(*m_pair, m_prompt); }); });
    OnCommand(ids::kCmdLoad, &CMarkoraDlg::LoadCommand);
    OnCommand(ids::kCmdSave, &CMarkoraDlg::SaveCommand);
    OnCommand(ids::kCmdDetection, &CMarkoraDlg::DetectionCommand);
    // `toggled` reports every change of the mark, by the user or by code, so the pair and the
    // stored setting always follow it.
    connect(Command(ids::kCmdExportByLabel), &QAction::toggled, this, [this](bool on) {
        m_pair->SetExportByLabel(on);
        StoreExportByLabel(on);
    });
}

// The static casts rely on BuildMainDialogLayout having placed just these widget types under these
// ids; nothing checks them at run time.
void CMarkoraDlg::ConnectStream(int n)
{
    const StreamControlIds& controls = ControlIdsOf(n);
    auto button = [this](int id) { return static_cast<QAbstractButton*>(Control(id)); };
    connect(button(controls.next), &QAbstractButton::clicked, this, [this, n] { Run([&] { m_pair->NextCommand(n); }); });
    connect(button(controls.prev), &QAbstractButton::clicked, this, [this, n] { Run([&] { m_pair->PrevCommand(n); }); });
    connect(button(controls.play), &QAbstractButton::clicked, this, [this, n] { Run([&] { m_pair->PlayCommand(n); }); });

    auto* edit = static_cast<QLineEdit*>(Control(controls.edit));
    // One handler for the Go button and for Enter in the field; the text is read when the command
    // runs, not when it is connected.
    auto go = [this, n, edit] { Run([&] { m_pair->GoCommand(n, common::ReadLeadingInteger(edit->text().toStdString())); }); };
    connect(button(controls.go), &QAbstractButton::clicked, this, go);
    connect(edit, &QLineEdit::returnPressed, this, go);

    // Every user action on the trackbar (drag, page, arrow keys) goes to its position; moves
    // made by the pair itself send nothing.
    auto* trackbar = static_cast<QSlider*>(Control(controls.trackbar));
    // Qt sends actionTriggered before it changes the slider's value, so the new place is in
    // sliderPosition() while value() still gives the old one.
    connect(trackbar, &QAbstractSlider::actionTriggered, this,
            [this, n, trackbar] { Run([&] { m_pair->GoCommand(n, trackbar->sliderPosition()); }); });

    for (int i = 0; i < 4; ++i) {
        const int id = controls.panels[static_cast<std::size_t>(i)];
        auto* panel = static_cast<CPanelControl*>(Control(id));
        // The panel is looked up by id at each painting, so a recording opened later shows without
        // connecting anew.
        panel->SetPainter([this, id](CPanelControl& control, QPainter& painter) {
            DrawStreamPanels(id, painter, control.size());
        });
        connect(panel, &CPanelControl::clicked, this, [this, n, i] { Run([&] { OpenFrameDialog(n, i); }); });
    }
}

// A cancelled file dialog gives no path, and the stream stays as it is.
void CMarkoraDlg::OpenCommand(int n)
{
    if (const auto path = m_prompt.OpenFile(kAviRequest))
        OpenRecording(n, *path);
}

// Serves File > Open and the command line alike. The labels are remembered only after the stream
// has opened, so a new recording does not count as unsaved; a failure returns false and leaves the
// remembered labels alone.
bool CMarkoraDlg::OpenRecording(int n, const std::filesystem::path& path)
{
    if (!m_pair->OpenStream(n, path))
        return false;
    m_savedLabels.Remember(*m_pair, n);
    return true;
}

void CMarkoraDlg::StartAnalyserCommand()
{
    StartAnalyser(*m_pair, ProgramFolder(), m_prompt, m_launcher, gait::HandOverFolder().toStdString());
}

void CMarkoraDlg::StartSkelvioCommand()
{
    StartSkelvio(ProgramFolder(), m_prompt, m_launcher);
}

// Only a load that succeeded makes the labels of both streams count as saved.
void CMarkoraDlg::LoadCommand()
{
    if (const auto path = m_prompt.OpenFile(kLabelRequest); path && m_pair->LoadSequenceFile(*path))
        RememberAllLabels();
}

// Asks for the target, settles the file type, asks before replacing files, and only then exports.
// Leaving at any earlier step writes nothing.
void CMarkoraDlg::ExportLabCommand()
{
    // In the order of LabFileType.
    static const common::FileRequest request{.filter = "C3D files (*.c3d)|*.c3d|TRC files (*.trc)|*.trc|"
                                                       "CSV files, one per stream (*.csv)|*.csv||",
                                             .defaultExtension = "c3d"};
    const auto choice = m_prompt.SaveFileOfType(request);
    if (!choice)
        return;
    // An index of 0 or more is the filter the user chose, so 1 means TRC. A negative one leaves
    // the type to the path's extension, which may give none.
    const std::optional<LabFileType> type =
        choice->type >= 0 ? std::optional(LabFileType(choice->type)) : LabFileTypeOf(choice->path);
    const std::filesystem::path target = type ? WithLabExtension(choice->path, *type) : choice->path;
    // Without a type no files are listed, so no question about replacing follows and ExportLabFile
    // gets the path as it was entered.
    const std::vector<std::filesystem::path> files = type ? LabExportFiles(*m_pair, target, *type)
                                                          : std::vector<std::filesystem::path>{};
    std::vector<std::filesystem::path> existing;
    // With an error code exists() does not throw; a file that can't be checked counts as not
    // there.
    std::error_code ec;
    std::ranges::copy_if(files, std::back_inserter(existing), [&ec](const auto& file) { return std::filesystem::exists(file, ec); });
    // One question covers all files, since a CSV export writes one per stream.
    if (!existing.empty() && !m_prompt.Ask(kCaption, ReplaceQuestion(existing)))
        return;
    if (const common::Status outcome = ExportLabFile(*m_pair, target); !outcome) {
        m_prompt.Tell(common::Prompt::Icon::Warning, kCaption, outcome.message, outcome.detail);
        return;
    }
    // Reached only after a successful export, so the status line never names files from a failed
    // one.
    m_pair->NoteExport(WrittenNote(files));
    UpdateStatusLine();
}

// OnCommand takes handlers that return nothing, so this drops the result of SaveLabels.
void CMarkoraDlg::SaveCommand()
{
    SaveLabels();
}

// True only when a path was chosen and the file was written; SettleUnsavedLabels passes this on to
// decide whether its caller may continue.
bool CMarkoraDlg::SaveLabels()
{
    const auto path = m_prompt.SaveFile(kLabelRequest);
    if (!path || !m_pair->SaveFile(*path, 2))
        return false;
    RememberAllLabels();
    return true;
}

void CMarkoraDlg::RememberAllLabels()
{
    m_savedLabels.Remember(*m_pair, 1);
    m_savedLabels.Remember(*m_pair, 2);
}

// Returns whether the caller may go on. Without unsaved labels that is true and nothing is asked.
// Yes goes on only if the saving succeeds, No gives the labels up, and Cancel stops the caller.
bool CMarkoraDlg::SettleUnsavedLabels()
{
    if (!m_savedLabels.AnyUnsaved(*m_pair))
        return true;
    switch (m_prompt.AskOrCancel(kCaption, "Save labels?")) {
    case common::Prompt::Choice::Yes: {
        // Stays false if SaveLabels throws: Run reports the failure and returns normally, so only
        // this flag keeps the caller from going on and losing the labels.
        bool saved = false;
        Run([&] { saved = SaveLabels(); });
        return saved;
    }
    case common::Prompt::Choice::No: return true;
    case common::Prompt::Choice::Cancel: break;
    }
    return false;
}

void CMarkoraDlg::reject()
{
    // Exit, Escape and the close box all end here.
    if (SettleUnsavedLabels())
        QDialog::reject();
}

// The view has no variable of its own: the check mark of Video is the state, and ShowView keeps
// the one of Histogram opposite to it.
bool CMarkoraDlg::ShowsHistograms() const
{
    return !Command(ids::kCmdVideo)->isChecked();
}

// A click has already flipped the clicked item, so choosing the view that is shown would clear its
// mark; setting both leaves exactly one marked. setChecked sends no `triggered`, so this does not
// call itself again.
void CMarkoraDlg::ShowView(bool histogram)
{
    Command(ids::kCmdVideo)->setChecked(!histogram);
    Command(ids::kCmdHistogram)->setChecked(histogram);
    RedrawAll();
}

// Builds the line anew each time: the gaps of stream 1, those of stream 2, then the export note,
// with empty parts left out. Gaps in stream 2 alone plus a note give two parts with one "; "
// between them.
void CMarkoraDlg::UpdateStatusLine()
{
    QStringList lines;
    for (int n = 1; n <= 2; ++n) {
        const CVideoStream& stream = m_pair->Stream(n);
        if (stream.HasVideo())
            if (const std::string text = GapStatusText(n, CountJointGaps(stream.FrameLists())); !text.empty())
                lines << QString::fromStdString(text);
    }
    if (!m_pair->ExportNote().empty())
        lines << QString::fromStdString(m_pair->ExportNote());
    if (auto* status = qobject_cast<QLabel*>(Control(ids::kStatusLine))) {
        status->setText(lines.join(QStringLiteral("; ")));
        // A long folder may not fit the line: the whole text shows as its tooltip.
        status->setToolTip(status->text());
    }
}

// Sets the status text at once but only queues the painting, which Qt merges, so several calls in
// a row cost little.
void CMarkoraDlg::RedrawAll()
{
    UpdateStatusLine();
    update();
    for (QWidget* control : std::as_const(m_controls))
        control->update();
}

void CMarkoraDlg::About()
{
    uikit::CAboutDlg about(MarkoraAbout(), this);
    about.exec();
}

// Qt passes a right click up from a child that does not handle it, so this also serves clicks on
// such controls.
void CMarkoraDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_systemMenu->popup(event->globalPos());
}

// The preview is painted second so that it lies over the frame, and only in the Video view while
// the detection dialog is open. The panel's stream is recognised by its address: if it is not
// stream 1 it is taken as stream 2.
void CMarkoraDlg::DrawPanel(const CFramePanel& panel, QPainter& painter, QSize size) const
{
    PaintPanel(panel, painter, size, ShowsHistograms(), kPanelMarkerSize);
    if (m_detectionDlg && !ShowsHistograms())
        if (const auto rule = m_detectionDlg->PreviewRule(&panel.stream == &m_pair->Stream(1) ? 1 : 2))
            PaintDetectionPreview(panel.image, *rule, m_detectionDlg->Settings().colour, painter, size);
}

// While the dialog is open, m_detectionDlg lets DrawPanel preview settings that are not yet
// accepted. The pair and the stored settings change only on OK.
void CMarkoraDlg::DetectionCommand()
{
    CDetectionDlg dialog(*m_pair, this);
    m_detectionDlg = &dialog;
    // Clears the pointer on every way out, an exception included. It is declared after `dialog`
    // and so destroyed before it; otherwise DrawPanel could read a dialog that no longer exists.
    // The redraw then removes the preview.
    struct Closed {
        CMarkoraDlg& window;
        ~Closed()
        {
            window.m_detectionDlg = nullptr;
            window.RedrawAll();
        }
    } closed{*this};
    dialog.changed = [this] { RedrawAll(); };
    dialog.pickFromFrame = [this, &dialog] {
        // Stream 1 is preferred; stream 2 is taken when 1 has no video, and with neither the check
        // below ends the pick.
        const int n = m_pair->Stream(1).HasVideo() ? 1 : 2;
        CVideoStream& stream = m_pair->Stream(n);
        if (!stream.HasVideo())
            return;
        CFrameDlg frame(stream.panel(0), m_prompt, &dialog);
        frame.StartThresholdPick(dialog.Settings().colour, [&dialog](int threshold, const MarkerColour& colour) {
            dialog.SetHandThreshold(threshold, colour);
        });
        frame.exec();
    };
    dialog.drawIgnoreArea = [this, &dialog](int n) {
        CVideoStream& stream = m_pair->Stream(n);
        if (!stream.HasVideo())
            return;
        CFrameDlg frame(stream.panel(0), m_prompt, &dialog);
        frame.StartAreaDraw([&dialog, n](const PixelRect& area) { dialog.AddIgnoreArea(n, area); });
        frame.exec();
    };
    // The pointer is set by now, so the preview appears before the first change in the dialog.
    RedrawAll();
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_pair->Detection() = dialog.Settings();
    StoreDetectionSettings(dialog.Settings());
}

// Finds the panel whose control id is `id` among the streams that have a video; for a stream
// without one it paints nothing.
void CMarkoraDlg::DrawStreamPanels(int id, QPainter& painter, QSize size) const
{
    for (int n = 1; n <= 2; ++n) {
        const CVideoStream& stream = m_pair->Stream(n);
        if (!stream.HasVideo())
            continue;
        for (int i = 0; i < stream.panelCount(); ++i)
            if (stream.panel(i).staticId == id)
                DrawPanel(stream.panel(i), painter, size);
    }
}

// `n` counts streams from 1, while `i` counts panels from 0.
void CMarkoraDlg::OpenFrameDialog(int n, int i)
{
    CVideoStream& stream = m_pair->Stream(n);
    if (!stream.HasVideo())
        return;
    // Playback waits while a frame is edited, so the panel goes on showing the frame whose
    // markers the dialog changes.
    m_editingFrame = true;
    CFrameDlg dialog(stream.panel(i), m_prompt, this);
    dialog.exec();
    m_editingFrame = false;
    m_pair->SetCalibration(n, stream.calibration());  // the caption shows a new scale
    RedrawAll();
}

void CMarkoraDlg::UpdatePanelCaptions(const CVideoStream& stream)
{
    for (int i = 0; i < stream.panelCount(); ++i)
        if (auto* group = qobject_cast<QGroupBox*>(Control(stream.panel(i).groupId)))
            group->setTitle(QStringLiteral("F: %1").arg(stream.panel(i).RelativeFrame()));
}

// The pair knows controls only by id, so their kind is found here: a group box takes the text as
// its title, a button or edit field as its text, and other kinds are left alone. Setting a field's
// text sends no returnPressed, so no Go follows.
void CMarkoraDlg::SetControlText(int id, const std::string& text)
{
    QWidget* control = Control(id);
    if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(QString::fromStdString(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(QString::fromStdString(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(QString::fromStdString(text));
}

// Reads back what SetControlText writes; a control of another kind gives an empty string.
std::string CMarkoraDlg::ControlText(int id) const
{
    QWidget* control = Control(id);
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text().toStdString();
    return {};
}

// Qt moves a value outside the new range to the nearer end: a slider at 50 given the range 0 to 30
// goes to 30.
void CMarkoraDlg::SetTrackbarRange(int id, int minimum, int maximum)
{
    if (auto* trackbar = qobject_cast<QSlider*>(Control(id)))
        trackbar->setRange(minimum, maximum);
}

// setValue sends no actionTriggered, so a move made by the pair does not come back as a GoCommand.
// It also keeps to the current range, so a larger range has to be set first.
void CMarkoraDlg::SetTrackbarPosition(int id, int position)
{
    if (auto* trackbar = qobject_cast<QSlider*>(Control(id)))
        trackbar->setValue(position);
}

void CMarkoraDlg::InvalidateControl(int id)
{
    // A stream's first panel stands for all four: they are drawn together.
    for (int n = 1; n <= 2; ++n) {
        const CVideoStream& stream = m_pair->Stream(n);
        if (stream.firstPanelId() != id)
            continue;
        // Without a video the captions stay, but the panels are still redrawn, and
        // DrawStreamPanels then paints no frame in them.
        if (stream.HasVideo())
            UpdatePanelCaptions(stream);
        UpdateStatusLine();
        for (int i = 0; i < stream.panelCount(); ++i)
            if (QWidget* control = Control(stream.panel(i).staticId))
                control->update();
        return;
    }
    // Any other id, a stream's second to fourth panel included, redraws just that control.
    if (QWidget* control = Control(id))
        control->update();
}

// Timer ids are stream numbers. Others are ignored here, whereas PlayTimer throws. Starting a
// running timer restarts it with the new period.
void CMarkoraDlg::StartTimer(int timerId, int periodMs)
{
    if (timerId == 1 || timerId == 2)
        m_playTimers[timerId - 1]->start(periodMs);
}

// Stopping a timer that is not running does nothing, so the pair may call this at any time.
void CMarkoraDlg::StopTimer(int timerId)
{
    if (timerId == 1 || timerId == 2)
        m_playTimers[timerId - 1]->stop();
}

} // namespace markora
