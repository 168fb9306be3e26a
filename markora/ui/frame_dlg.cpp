/*
 * Shows one panel's frame in a window of its own and lets the mouse edit its markers in the
 * stream's list, so edits take effect at once. Hovering selects a marker, and drag, delete and the
 * label menu act on that selection. Three modes take the left button over: picking a threshold,
 * drawing an area and calibrating; the first two are on while their callback is set, the third
 * while m_calibrating is. The last two share m_lineStart and m_lineEnd, which are held in frame
 * pixels, so mouse positions go through FramePoint first.
 */
#include "markora/ui/frame_dlg.h"

#include "common/prompt.h"
#include "markora/model/excess_threshold.h"
#include "markora/model/joint_gaps.h"
#include "markora/model/marker_edits.h"
#include "markora/model/messages.h"
#include "markora/model/robust_segmentation.h"
#include "markora/model/video_stream.h"
#include "markora/ui/calibrate_dlg.h"
#include "markora/ui/panel_painter.h"
#include "uikit/mouse_flags.h"

#include "labfiles/calibration.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace markora {
namespace {

constexpr int kDialogMarkerSize = 10;

struct ContextItem {
    const char* text;
    int command;
    int label;
};

// Menu 130, by position; position 1 is the separator.
constexpr ContextItem kContextItems[] = {
    {"NOT ASSIGNED", 32806, 1},
    {nullptr, 0, 0},
    {"PELVIS  (panva)", 32800, 2},
    {"FEMUR  (stehenna kost)", 32801, 3},
    {"LOWER_LEG (kosti lytka)", 32802, 4},
    {"FOOT (lave chodidlo)", 32803, 5},
    {"TALUS (talus)", 32804, 6},
    {"TOE (prsty)", 32805, 7},
};

} // namespace

CFrameDlg::CFrameDlg(CFramePanel& framePanel, common::Prompt& prompt, QWidget* parent)
    : QDialog(parent), panel(framePanel), m_prompt(prompt)
{
    // Without tracking, moves arrive only while a button is down, and neither hover selection nor
    // the position in the title would work.
    setMouseTracking(true);
    // The client area holds the frame at its own size.
    resize(std::max(1, FrameWidth()), std::max(1, FrameHeight()));
    setWindowTitle(QStringLiteral("Frame: %1,%2 x %3").arg(panel.RelativeFrame()).arg(FrameWidth()).arg(FrameHeight()));
}

int CFrameDlg::FrameWidth() const
{
    return panel.image.header.biWidth;
}

int CFrameDlg::FrameHeight() const
{
    return panel.image.header.biHeight;
}

// Points straight into the stream's lists, or is null when the frame number lies outside them. The
// handlers ask again for each event instead of keeping the pointer, which could dangle if the
// lists were rebuilt.
CMarkerList* CFrameDlg::Markers()
{
    auto& lists = panel.stream.markerLists();
    if (panel.frame < 0 || static_cast<std::size_t>(panel.frame) >= lists.size())
        return nullptr;
    return &lists[static_cast<std::size_t>(panel.frame)];
}

// Scales from the window, whose size may differ, to the frame: in a window 640 wide, x 100 is 200
// on a frame 1280 wide. During a drag the mouse can leave the window, so the result may be
// negative or beyond the frame.
QPoint CFrameDlg::FramePoint(QPoint client) const
{
    const long long w = std::max(1, width());
    const long long h = std::max(1, height());
    return QPoint(static_cast<int>(client.x() * static_cast<long long>(FrameWidth()) / w),
                  static_cast<int>(client.y() * static_cast<long long>(FrameHeight()) / h));
}

void CFrameDlg::paintEvent(QPaintEvent*)
{
    // The picture whatever the main window's view.
    QPainter painter(this);
    PaintPanel(panel, painter, size(), false, kDialogMarkerSize);
    PaintGaps(painter);
    PaintCalibrationLine(painter);
}

void CFrameDlg::PaintCalibrationLine(QPainter& painter)
{
    if (!m_lineStart || FrameWidth() <= 0 || FrameHeight() <= 0)
        return;
    auto client = [this](QPoint f) {
        return QPointF(f.x() * double(width()) / FrameWidth(), f.y() * double(height()) / FrameHeight());
    };
    painter.setPen(QPen(Qt::yellow, 2));
    if (m_areaDrawn)
        painter.drawRect(QRectF(client(*m_lineStart), client(m_lineEnd)));
    else
        painter.drawLine(client(*m_lineStart), client(m_lineEnd));
}

void CFrameDlg::PaintGaps(QPainter& painter)
{
    const std::string text = FrameGapText(panel);
    if (text.empty())
        return;
    // White on black in the bottom left corner, readable over any picture.
    const QString line = QString::fromStdString(text);
    const QFontMetrics metrics(font());
    const QRect box(0, height() - metrics.height() - 4, metrics.horizontalAdvance(line) + 8, metrics.height() + 4);
    painter.fillRect(box, Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, line);
}

void CFrameDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint f = FramePoint(event->position().toPoint());
    setWindowTitle(QStringLiteral("Frame: %1,%2 x %3, x: %4, y: %5")
                       .arg(panel.RelativeFrame())
                       .arg(FrameWidth())
                       .arg(FrameHeight())
                       .arg(f.x())
                       .arg(f.y()));
    // In these modes a move only stretches the line or area; markers are neither selected nor
    // moved.
    if (m_calibrating || m_areaDrawn) {
        if (m_lineStart) {
            m_lineEnd = f;
            update();
        }
    } else if (CMarkerList* markers = Markers()) {
        // Only the left button with no modifier drags; with Shift or Ctrl held the move selects as
        // a plain hover does, because the flags are compared whole.
        const bool changed = uikit::MouseFlags(event->buttons(), event->modifiers()) == uikit::kLeftButton
                                 ? DragSelected(*markers, f.x(), f.y())
                                 : HoverSelect(*markers, f.x(), f.y());
        if (changed)
            update();
    }
    QDialog::mouseMoveEvent(event);
}

void CFrameDlg::mousePressEvent(QMouseEvent* event)
{
    CMarkerList* markers = Markers();
    // The pick comes first and returns, so its click cannot also edit markers or start a line. A
    // failed pick leaves the callback set, and the user can click again.
    if (m_thresholdPicked && event->button() == Qt::LeftButton) {
        const QPoint f = FramePoint(event->position().toPoint());
        const BgraView view = ViewOf(panel.image);
        // For a picked colour the click itself supplies the colour; otherwise the one given at the
        // start is used. No colour means no threshold, and the warning follows.
        const std::optional<MarkerColour> colour =
            m_pickColour.kind == MarkerColour::Kind::Picked ? ColourAtMarker(view, f.x(), f.y()) : m_pickColour;
        std::vector<std::uint8_t> scores;
        if (const std::optional<int> threshold = colour ? ThresholdAtMarker(ScorePicture(view, *colour, scores), f.x(), f.y()) : std::nullopt) {
            // The callback is taken out before it is called, which ends the mode and keeps it from
            // running twice.
            const auto picked = std::exchange(m_thresholdPicked, nullptr);
            picked(*threshold, *colour);
            accept();
        } else {
            m_prompt.Tell(common::Prompt::Icon::Warning, kCaption,
                          m_pickColour.kind == MarkerColour::Kind::Red ? "No marker stands out here: click the middle of a red marker."
                                                                       : "No marker stands out here: click the middle of a marker.", "");
        }
        return;
    }
    if ((m_calibrating || m_areaDrawn) && event->button() == Qt::LeftButton) {
        m_lineStart = m_lineEnd = FramePoint(event->position().toPoint());
        update();
    } else if (markers && event->button() == Qt::LeftButton) {
        const QPoint f = FramePoint(event->position().toPoint());
        const unsigned flags = uikit::MouseFlags(event->buttons(), event->modifiers());
        // Shift adds a marker at the click; Ctrl deletes the selected one, for which the click
        // position is not used. The comparison is exact, so Shift and Ctrl together do neither.
        if (flags == (uikit::kLeftButton | uikit::kShiftKey)) {
            AddMarker(*markers, f.x(), f.y());
            update();
        } else if (flags == (uikit::kLeftButton | uikit::kControlKey)) {
            DeleteSelected(*markers);
            update();
        }
    }
    QDialog::mousePressEvent(event);
}

void CFrameDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_calibrating && m_lineStart && event->button() == Qt::LeftButton) {
        m_lineEnd = FramePoint(event->position().toPoint());
        AskCalibration();
        update();
    } else if (m_areaDrawn && m_lineStart && event->button() == Qt::LeftButton) {
        const QPoint from = *m_lineStart, to = FramePoint(event->position().toPoint());
        const QRect frame(0, 0, FrameWidth(), FrameHeight());
        // QRect counts both corner pixels: a drag from 10 to 20 is 11 wide and a click without a
        // drag 1, which the test below turns down. The cut with the frame drops what was dragged
        // past its edge.
        const QRect drawn = QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                                  QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))) & frame;
        // Cleared in either case: too small a drag leaves the mode on, and the next press starts a
        // new area.
        m_lineStart.reset();
        update();
        if (drawn.width() > 1 && drawn.height() > 1) {
            const auto handed = std::exchange(m_areaDrawn, nullptr);
            handed(PixelRect{drawn.x(), drawn.y(), drawn.width(), drawn.height()});
            accept();
        }
    }
    QDialog::mouseReleaseEvent(event);
}

void CFrameDlg::AskCalibration()
{
    // The 1 metre only fills the field, so that the drawn line can be checked before the user is
    // asked for the real distance.
    const labfiles::CalibrationLine line{double(m_lineStart->x()), double(m_lineStart->y()), double(m_lineEnd.x()),
                                         double(m_lineEnd.y()), 1};
    // A click without a drag is told, and the next drag tries again.
    if (const auto outcome = labfiles::Calibration::FromLine(line); !outcome.value) {
        m_prompt.Tell(common::Prompt::Icon::Warning, kCaption, outcome.status.message, "");
        m_lineStart.reset();
        return;
    }
    // One calibration per start: the mode ends here even if the dialog is then cancelled.
    m_calibrating = false;
    // The line stays drawn while its length is asked for.
    CCalibrateDlg ask(line, m_prompt, this);
    if (ask.exec() == QDialog::Accepted && ask.Result())
        panel.stream.SetCalibration(ask.Result());
    m_lineStart.reset();
}

// `picked` must not be empty, as the stored function is also the sign that the mode is on.
void CFrameDlg::StartThresholdPick(const MarkerColour& colour, std::function<void(int threshold, const MarkerColour& colour)> picked)
{
    m_thresholdPicked = std::move(picked);
    m_pickColour = colour;
    setWindowTitle(QStringLiteral("Detection: click a marker to set the threshold"));
}

// As with the pick, a set callback is what turns the mode on; a leftover start point is cleared so
// that nothing is drawn before the next press.
void CFrameDlg::StartAreaDraw(std::function<void(const PixelRect& area)> drawn)
{
    m_areaDrawn = std::move(drawn);
    m_lineStart.reset();
    setWindowTitle(QStringLiteral("Detection: drag a rectangle around an area to ignore"));
}

void CFrameDlg::StartCalibration()
{
    m_calibrating = true;
    m_lineStart.reset();
    setWindowTitle(QStringLiteral("Calibrate: drag a line between two points of known distance"));
}

std::unique_ptr<QMenu> CFrameDlg::MakeCalibrationMenu()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("Context Menu"), this);
    connect(menu->addAction(QStringLiteral("Calibrate...")), &QAction::triggered, this, &CFrameDlg::StartCalibration);
    return menu;
}

std::unique_ptr<QMenu> CFrameDlg::MakeContextMenu(int label)
{
    if (label == 0)
        return nullptr;
    auto menu = std::make_unique<QMenu>(QStringLiteral("Context Menu"), this);
    // Label 1 sits at position 0, labels 2 ... 7 at the position equal to their code.
    const int checked = label == 1 ? 0 : label;
    int position = 0;
    for (const ContextItem& item : kContextItems) {
        if (!item.text) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(QString::fromLatin1(item.text));
            action->setProperty("commandId", item.command);
            action->setCheckable(true);
            action->setChecked(position == checked);
            const int code = item.label;
            connect(action, &QAction::triggered, this, [this, code] {
                if (CMarkerList* markers = Markers())
                    SetSelectedLabel(*markers, code);
                update();
            });
        }
        // Separators count too, which is what puts label 2 at position 2.
        ++position;
    }
    return menu;
}

void CFrameDlg::contextMenuEvent(QContextMenuEvent* event)
{
    CMarkerList* markers = Markers();
    if (!markers)
        return;
    std::unique_ptr<QMenu> menu = MakeContextMenu(SelectedLabel(*markers));
    // Where no marker is highlighted a plain right click shows nothing; with Shift it offers
    // the calibration.
    if (!menu && (event->modifiers() & Qt::ShiftModifier))
        menu = MakeCalibrationMenu();
    if (!menu)
        return;
    const QPoint at = event->globalPos();
    // exec() waits for the choice, so the menu lives until its action has run. Half its width is
    // taken off to centre it under the mouse: at x 500 a menu 200 wide starts at 400.
    menu->exec(QPoint(at.x() - menu->sizeHint().width() / 2, at.y()));
}

} // namespace markora
