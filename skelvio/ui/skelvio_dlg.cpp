/*
 * Connects menu, mouse and playback timer to the scene document and redraws the view after
 * changes. Menu handlers pass a command to the document, then refresh what it may have altered:
 * the enabled commands, the title or the picture. Playback runs the other way: the document starts
 * and stops the timer through IPlaybackTimer, and each timeout asks it for a tick. Mouse events
 * arrive through an event filter on the client area, which hands them to the view and then checks
 * whether the document wants a new frame.
 */
#include "skelvio/ui/skelvio_dlg.h"

#include "uikit/control_id.h"
#include "uikit/dialog_units.h"
#include "uikit/hand_over_folder.h"
#include "uikit/marker_mapping_dlg.h"
#include "uikit/mouse_flags.h"
#include "uikit/window_prompt.h"
#include "skelvio/ui/command_line_file.h"
#include "skelvio/ui/gl_wnd.h"
#include "skelvio/ui/menu_commands.h"
#include "skelvio/ui/skelvio_about.h"
#include "skelvio/ui/skelvio_art.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace skelvio {

namespace {

const QString kTitle = "Skelvio 0.8.7";
// Filters are pairs of description and pattern separated by bars, closed by a double bar; the data
// filter below holds two such pairs.
constexpr char kAnimationFilter[] = "Skelvio Animation files (*.ska)|*.ska||";
constexpr char kDataFilter[] = "Skelvio Data files (*.skd)|*.skd|Lab files (*.trc *.c3d *.csv)|*.trc;*.c3d;*.csv||";
constexpr int kHostControlId = 1001;
constexpr int kTimerId = 1224;

} // namespace

// The document receives this window as its playback timer, so Start and Stop can be called for as
// long as the document lives.
CSkelvioDlg::CSkelvioDlg(std::unique_ptr<CBone> root, uikit::WindowPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt), m_document(std::move(root), this)
{
    setObjectName("dialog102");
    setProperty("dialogId", 102);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setWindowIcon(SkelvioIcon());
    m_normalCursor = NormalCursor();
    m_dragCursor = LoadDragCursor();
    setCursor(m_normalCursor);
    setWindowTitle(kTitle);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menu comes before the final resize, which adds the height of its bar.
    BuildMenu();
    m_client = new QWidget(this);
    m_client->setObjectName("client");
    // Without tracking, Qt reports moves only while a button is held, and the view would not learn
    // of a pointer that merely hovers.
    m_client->setMouseTracking(true);
    m_client->installEventFilter(this);
    m_client->setAutoFillBackground(true);
    layout->addWidget(m_client, 1);

    m_view = new CglWnd(m_document, m_prompt, m_client);
    uikit::SetControlId(m_view, kHostControlId);
    // The view's size is converted as a size, so the window and `skelvio --render` draw the
    // same 711 × 648 picture.
    m_view->setGeometry(uikit::DialogX(2), uikit::DialogY(2), uikit::DialogX(474), uikit::DialogY(399));

    // Each picture of the drag cursor has its own duration, so the timer fires once and is started
    // again with the next picture's time.
    m_dragCursorTimer.setSingleShot(true);
    connect(&m_dragCursorTimer, &QTimer::timeout, this, &CSkelvioDlg::NextDragCursorStep);
    m_timer.setObjectName(QString("timer%1").arg(kTimerId));
    connect(&m_timer, &QTimer::timeout, this, &CSkelvioDlg::OnTimer);

    // Leaves 2 dialog units around the view: 2 + 474 + 2 = 478 across and 2 + 399 + 2 = 403 down.
    resize(uikit::DialogX(478), uikit::DialogY(403) + layout->menuBar()->sizeHint().height());
    // Qt delivers the resize event of a hidden window when it is shown. With the size already
    // saved, that event finds no change and leaves the view's size alone.
    m_savedSize = size();
}

CSkelvioDlg::~CSkelvioDlg() = default;

// Commands that depend on an animation start disabled; ShowCommands later sets them from the
// document's state. The bar must be installed in the layout before AddCommand is called with a
// null menu, since it looks the bar up there.
void CSkelvioDlg::BuildMenu()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);

    QMenu* animation = bar->addMenu("&Animation");
    AddCommand(animation, "&Play", kCmdPlay, false, &CSkelvioDlg::OnPlay);
    AddCommand(animation, "Pa&use", kCmdPause, false, &CSkelvioDlg::OnPause);
    AddCommand(animation, "S&top", kCmdStop, false, &CSkelvioDlg::OnStop);
    animation->addSeparator();
    AddCommand(animation, "&Load", kCmdLoad, true, &CSkelvioDlg::OnLoad);
    AddCommand(animation, "&Save", kCmdSave, false, &CSkelvioDlg::OnSave);
    QMenu* create = animation->addMenu("&Create");
    AddCommand(create, "&Manually", kCmdCreateManually, true, &CSkelvioDlg::OnCreateManually);
    AddCommand(create, "&Using Data File", kCmdCreateFromData, true, &CSkelvioDlg::OnCreateFromData);

    QMenu* scene = bar->addMenu("&Scene");
    AddCommand(scene, "Reset &Camera", kCmdResetCamera, true, &CSkelvioDlg::OnResetCamera);
    AddCommand(scene, "Reset &Model", kCmdResetModel, true, &CSkelvioDlg::ResetModel);
    AddCommand(scene, "Show Axes", kCmdShowAxes, true, &CSkelvioDlg::OnShowAxes)->setCheckable(true);

    AddCommand(nullptr, "&Take Keyframe", kCmdTakeKeyframe, false, &CSkelvioDlg::OnTakeKeyframe);
    AddCommand(nullptr, "Ab&out", kCmdAbout, true, &CSkelvioDlg::OnAbout);
    AddCommand(nullptr, "&Exit", kCmdExit, true, &CSkelvioDlg::OnExit);
}

// A null menu puts the action straight on the menu bar. Each action is filed under its id, which
// is how EnableCommand, ShowCommands and OnShowAxes find it again, so ids must be unique: a second
// use would replace the first entry.
QAction* CSkelvioDlg::AddCommand(QMenu* menu, const QString& text, int command, bool enabled,
                                 void (CSkelvioDlg::*handler)())
{
    QAction* action = menu ? menu->addAction(text) : static_cast<QMenuBar*>(layout()->menuBar())->addAction(text);
    action->setProperty("commandId", command);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, handler);
    m_actions[command] = action;
    return action;
}

// Gives null for an id that was never added. EnableCommand tolerates that, while ShowCommands and
// OnShowAxes use the result directly and count on BuildMenu having added theirs.
QAction* CSkelvioDlg::Action(int command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

// Called by the document, not by the menu handlers. Starting a running QTimer restarts it with the
// new period.
void CSkelvioDlg::Start(unsigned periodMs)
{
    m_timer.start(static_cast<int>(periodMs));
}

void CSkelvioDlg::Stop()
{
    m_timer.stop();
}

void CSkelvioDlg::EnableCommand(int command, bool enabled)
{
    if (QAction* action = Action(command))
        action->setEnabled(enabled);
}

// Must follow whatever may change the playback state, as the menu does not watch the document. The
// Pause item also takes its wording from there.
void CSkelvioDlg::ShowCommands()
{
    const AnimationCommands& commands = m_document.Commands();
    EnableCommand(kCmdPlay, commands.play);
    EnableCommand(kCmdPause, commands.pause);
    EnableCommand(kCmdStop, commands.stop);
    EnableCommand(kCmdSave, commands.save);
    EnableCommand(kCmdTakeKeyframe, commands.takeKeyframe);
    Action(kCmdPause)->setText(QString::fromStdString(commands.pauseText));
}

// Needs at least one step in m_dragCursor. A cursor with a single picture is set once and starts
// no timer.
void CSkelvioDlg::ShowDragCursor()
{
    m_dragCursorStep = 0;
    setCursor(m_dragCursor.steps.front().cursor);
    if (m_dragCursor.steps.size() > 1)
        m_dragCursorTimer.start(m_dragCursor.steps.front().durationMs);
}

void CSkelvioDlg::NextDragCursorStep()
{
    // Wraps to the first picture after the last: with 3 steps, step 2 is followed by (2 + 1) % 3 =
    // 0.
    m_dragCursorStep = (m_dragCursorStep + 1) % m_dragCursor.steps.size();
    const AnimatedCursor::Step& step = m_dragCursor.steps[m_dragCursorStep];
    setCursor(step.cursor);
    m_dragCursorTimer.start(step.durationMs);
}

void CSkelvioDlg::ShowNormalCursor()
{
    // A timer left running would bring the drag cursor back at its next timeout.
    m_dragCursorTimer.stop();
    setCursor(m_normalCursor);
}

void CSkelvioDlg::Render()
{
    m_view->Render();
}

void CSkelvioDlg::Open(const QString& file)
{
    // Encodes the name the way Qt does for the file system, so names outside ASCII reach the
    // loader in the local encoding.
    const std::filesystem::path path = QFile::encodeName(file).toStdString();
    if (OpenCommandFor(file) == kCmdCreateFromData)
        CreateFromData(path);
    else
        Load(path);
}

void CSkelvioDlg::UpdateTitle()
{
    // Without an animation the title stays as it is. The suffix is added to the bare title each
    // time, so repeated calls do not pile up.
    if (const CAnimation* animation = m_document.Animation())
        setWindowTitle(kTitle + QString::fromStdString(animation->TitleSuffix()));
}

void CSkelvioDlg::ResetModel()
{
    if (!m_document.Root())
        return;
    m_document.ResetModel();
    Render();
}

void CSkelvioDlg::OnPlay()
{
    m_document.Play();
    ShowCommands();
}

void CSkelvioDlg::OnPause()
{
    m_document.Pause();
    ShowCommands();
}

void CSkelvioDlg::OnStop()
{
    if (!m_document.Animation())
        return;
    m_document.Stop();
    ShowCommands();
    Render();
    UpdateTitle();
}

// A cancelled file dialog yields no path and changes nothing.
void CSkelvioDlg::OnLoad()
{
    const auto path = m_prompt.OpenFile({.filter = kAnimationFilter, .defaultExtension = "ska"});
    if (path)
        Load(*path);
}

// Distinguishes three results: success refreshes menu and title, Incomplete does the same after a
// warning, and other failures show their message and return before any refresh.
void CSkelvioDlg::Load(const std::filesystem::path& path)
{
    // A file that gives no animation leaves the current one playing as it was, with its title.
    const common::Status status = m_document.Load(path);
    if (!status.ok() && status.code != common::StatusCode::Incomplete) {
        m_prompt.Tell(common::Prompt::Icon::Error, "Skelvio", status.message, {});
        return;
    }
    if (!status.ok())
        m_prompt.Tell(common::Prompt::Icon::Error, "Skelvio", "The animation file is damaged: " + status.message, {});
    ShowCommands();
    UpdateTitle();
}

void CSkelvioDlg::OnSave()
{
    const auto path = m_prompt.SaveFile({.filter = kAnimationFilter, .defaultExtension = "ska"});
    if (!path || !m_document.Animation())
        return;
    if (const common::Status saved = m_document.Save(*path); !saved.ok())
        m_prompt.Tell(common::Prompt::Icon::Error, "Skelvio", saved.message, {});
    UpdateTitle();
}

void CSkelvioDlg::OnCreateManually()
{
    m_document.CreateManually();
    Render();
    ShowCommands();
    UpdateTitle();
}

void CSkelvioDlg::OnCreateFromData()
{
    // Where Markora exports.
    const auto path = m_prompt.OpenFile({.filter = kDataFilter,
                                         .defaultExtension = "skd",
                                         .startFolder = (gait::HandOverFolder() + "/data_an").toStdString()});
    if (path)
        CreateFromData(*path);
}

void CSkelvioDlg::CreateFromData(const std::filesystem::path& path)
{
    // As with Load, a file that gives no animation leaves the current one as it was.
    DataFileLoad loaded = m_document.CreateFromData(path, {});
    // Markers the loader could not assign are put to the user, and the file is then read a second
    // time with the answer. If the user cancels, the first result stands and its status is what
    // gets reported below.
    if (!loaded.markersToMap.empty())
        if (const auto mapping = uikit::AskMarkerMapping(m_prompt, this, QString::fromStdString(path.string()), loaded.markersToMap))
            loaded = m_document.CreateFromData(path, {.mapping = *mapping});
    const common::Status& status = loaded.status;
    if (!status.ok())
        m_prompt.Tell(common::Prompt::Icon::Error, "Skelvio", status.message, {});
    else if (!loaded.note.empty())
        m_prompt.Tell(common::Prompt::Icon::Information, "Skelvio", loaded.note, {});
    // Incomplete has been reported above but still brought an animation, so menu and title are
    // refreshed for it too.
    if (!status.ok() && status.code != common::StatusCode::Incomplete)
        return;
    ShowCommands();
    UpdateTitle();
}

void CSkelvioDlg::OnResetCamera()
{
    m_view->ResetCamera();
    Render();
}

void CSkelvioDlg::OnShowAxes()
{
    m_document.ToggleShowAxes();
    Render();
    // A checkable action flips its own mark when triggered; setting it from the document keeps the
    // mark true to the actual state.
    Action(kCmdShowAxes)->setChecked(m_document.ShowAxes());
}

void CSkelvioDlg::OnTakeKeyframe()
{
    m_document.TakeKeyframe();
    UpdateTitle();
}

void CSkelvioDlg::OnAbout()
{
    uikit::CAboutDlg about(SkelvioAbout(), this);
    m_prompt.Run(about);
}

void CSkelvioDlg::OnExit()
{
    m_document.Close();
    accept();
}

// A tick that returns false skips the refresh, so no frame is drawn for it.
void CSkelvioDlg::OnTimer()
{
    if (!m_document.Tick())
        return;
    ShowCommands();
    UpdateTitle();
    Render();
}

// Handles the mouse for the client area. Returning true ends the event's handling there; other
// watched objects and event types go to QDialog.
bool CSkelvioDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_client)
        return QDialog::eventFilter(watched, event);
    const auto inHost = [this](QPoint p) {
        return p.x() >= 0 && p.x() < m_view->width() && p.y() >= 0 && p.y() < m_view->height();
    };
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        // Uses the current step, so moving the mouse does not restart the cursor's animation.
        if (m_draggingBone)
            setCursor(m_dragCursor.steps[m_dragCursorStep].cursor);
        if (inHost(p))
            m_view->OnMouseMove(uikit::MouseFlags(e->buttons(), e->modifiers()), p.x() - 3, p.y() - 2);
        // The request is cleared before drawing, so the next move draws again only if something
        // new has changed.
        if (m_document.NeedsRender()) {
            m_document.Rendered();
            Render();
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        // Other buttons are swallowed: they neither reach the view nor alter the drag state.
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
            return true;
        const QPoint p = e->position().toPoint();
        if (inHost(p))
            m_view->OnButtonDown(uikit::MouseFlags(e->buttons(), e->modifiers()), p.x() - 3, p.y() - 2);
        // Read after OnButtonDown, so that the bone chosen by this very press decides between
        // dragging and the normal cursor.
        m_draggingBone = m_document.Selected() != nullptr;
        if (m_draggingBone)
            ShowDragCursor();
        else
            ShowNormalCursor();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
            return true;
        m_draggingBone = false;
        ShowNormalCursor();
        const QPoint p = e->position().toPoint();
        // Passed on without the inHost test, so a drag that ends outside the view is still
        // finished.
        m_view->OnButtonUp(uikit::MouseFlags(e->buttons(), e->modifiers()), p.x(), p.y());
        if (m_document.NeedsRender())
            Render();
        return true;
    }
    // Qt sends this in place of the second press, so OnButtonDown runs once for a double click,
    // while both releases still arrive.
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_view->ResetCamera();
            Render();
        } else if (e->button() == Qt::RightButton) {
            ResetModel();
        }
        return true;
    }
    case QEvent::Wheel: {
        const auto* e = static_cast<QWheelEvent*>(event);
        // Only the vertical wheel zooms; a sideways tilt or swipe does nothing.
        if (e->angleDelta().y() == 0)
            return true;
        const QPoint p = e->position().toPoint();
        m_view->OnMouseWheel(uikit::MouseFlags(e->buttons(), e->modifiers()), e->angleDelta().y(), p.x(), p.y());
        Render();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// The view is no part of a layout, so it grows by the same amount as the window, which keeps its
// margins. A window going from 800 to 850 wide turns a view of 711 into 761.
void CSkelvioDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QSize change = size() - m_savedSize;
    m_view->resize(m_view->width() + change.width(), m_view->height() + change.height());
    m_savedSize = size();
}

void CSkelvioDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Changes are measured from the size at which the window was last shown or resized.
    m_savedSize = size();
}

void CSkelvioDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    m_document.Rendered();
}

void CSkelvioDlg::closeEvent(QCloseEvent* event)
{
    m_document.Close();
    QDialog::closeEvent(event);
}

// Skipping QDialog's handler keeps Escape from closing the window and Enter from pressing a
// default button.
void CSkelvioDlg::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

} // namespace skelvio
