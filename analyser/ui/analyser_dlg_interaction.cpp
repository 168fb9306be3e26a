/*
 * Turns mouse events on the window into calls on the document and redraws the graph area from the
 * result. Positions are first mapped to the graph area's coordinates, which the document works in.
 * A press may arm a drag, moves then pan or stretch a rubber band, and the release ends it;
 * without a drag, moves feed the coordinate read-out. A right click offers a menu that toggles one
 * curve.
 */
#include "analyser/ui/analyser_dlg.h"

#include "analyser/ui/analyser_icons.h"
#include "uikit/control_id.h"
#include "uikit/window_prompt.h"
#include "analyser/ui/graph_area.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

// The mouse on the graph area: modes and cursors, zoom, pan, read-out and the curve menus.

namespace analyser {

using uikit::SetControlId;

namespace {

struct MenuItem {
    int command;
    const char16_t* text;
    int curve; ///< the graph's curve: joint slot, or UrCurveIndex of a UR curve
};

// Menu order lists the toes before the heel.
constexpr MenuItem kUpperMenu[kGraphCurves] = {
    {159, u"ľavý bedrový kĺb", 0},                  {154, u"ľavé koleno", 1},
    {149, u"ľavý členok", 2},                       {157, u"ľavé prsty", 4},
    {151, u"ľavá päta", 3},                         {160, u"pravý bedrový kĺb", 5},
    {148, u"pravé koleno", 6},                      {150, u"pravý členok", 7},
    {156, u"pravé prsty", 9},                       {152, u"pravá päta", 8},
    {153, u"UR ľavé kol-čl-prsty", UrCurveIndex(0)},  {155, u"UR ľavá kol-čl-päta", UrCurveIndex(1)},
    {161, u"UR pravé kol-čl-prsty", UrCurveIndex(2)}, {162, u"UR pravá kol-čl-päta", UrCurveIndex(3)},
};

// Lists the same curves in the same order as the upper menu, but with command ids of its own.
constexpr MenuItem kLowerMenu[kGraphCurves] = {
    {163, u"lavy bedrovy klb", 0},               {134, u"lave koleno", 1},
    {136, u"lavy clenok", 2},                    {142, u"lave prsty", 4},
    {140, u"lava pata", 3},                      {164, u"pravy bedrovy klb", 5},
    {135, u"prave koleno", 6},                   {137, u"pravy clenok", 7},
    {143, u"prave prsty", 9},                    {141, u"prava pata", 8},
    {144, u"UR lave k-c-prsty", UrCurveIndex(0)},  {145, u"UR lava k-c-pata", UrCurveIndex(1)},
    {165, u"UR prave k-c-prsty", UrCurveIndex(2)}, {166, u"UR prava k-c-pata", UrCurveIndex(3)},
};

} // namespace

void CAnalyserDlg::SetMode(InteractionMode mode)
{
    m_document.SetMode(mode);
    UpdateCursor();
}

void CAnalyserDlg::UpdateCursor()
{
    // Also called after a press and a release, because the document may change the mode there.
    switch (m_document.Mode()) {
    case InteractionMode::Arrow: setCursor(Qt::ArrowCursor); break;
    case InteractionMode::ZoomIn: setCursor(ZoomInCursor()); break;
    case InteractionMode::ZoomOut: setCursor(ZoomOutCursor()); break;
    case InteractionMode::Pan: setCursor(MoveCursor()); break;
    }
}

void CAnalyserDlg::Redraw() { m_graphArea->Redraw(); }

void CAnalyserDlg::ShowCoordLabel(const QString& text, int x, int y)
{
    // Graph-area coordinates placed as window coordinates, as the label always has been.
    m_coordLabel->setGeometry(x + 25, y, 55, 40);
    // Empty text is the callers' way to hide the label.
    if (text.isEmpty()) {
        m_coordLabel->hide();
        return;
    }
    m_coordLabel->setText(text);
    // Keeps the label above the graph area, which is its sibling and would otherwise be able to
    // cover it.
    m_coordLabel->raise();
    m_coordLabel->show();
}

// With the graph area at (10, 12), window point (15, 20) becomes (5, 8); points left of or above
// the area come out negative.
QPoint CAnalyserDlg::GraphPoint(QPoint windowPoint) const { return m_graphArea->mapFrom(this, windowPoint); }

void CAnalyserDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint p = GraphPoint(event->position().toPoint());
    m_document.Press({p.x(), p.y()});
    UpdateCursor();
    // Grabbing the mouse keeps the moves and the release coming here even when the drag leaves the
    // window.
    if (m_document.DragArmed())
        grabMouse();
    UpdateCoordsEnable();
}

void CAnalyserDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = GraphPoint(event->position().toPoint());
    const int x = p.x();
    const int y = p.y();
    // A drag comes before the read-out: while panning or rubber-banding the label is hidden, even
    // if the coordinates box is checked.
    if (m_document.Panning()) {
        ShowCoordLabel(QString(), x, y);
        m_document.PanTo({x, y});
        Redraw();
        return;
    }
    if (m_document.RubberBanding()) {
        ShowCoordLabel(QString(), x, y);
        const Point anchor = m_document.Anchor();
        m_graphArea->RedrawWithRubberBand({anchor.x, anchor.y}, p);
        return;
    }
    // A negative ReadoutGait() means there is no gait whose values could be shown.
    if (m_displayCoordinates->isChecked() && m_document.ReadoutGait() >= 0) {
        m_graphArea->RedrawWithCrosshair(p);
        ShowCoordLabel(QString::fromStdString(m_document.Readout(x, y)), x, y);
        return;
    }
    ShowCoordLabel(QString(), x, y);
}

void CAnalyserDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = GraphPoint(event->position().toPoint());
    m_document.Release({p.x(), p.y()});
    UpdateCursor();
    // Has no effect if the press armed no drag and the mouse was not grabbed.
    releaseMouse();
    // Wipes the rubber band and draws the graphs as the release left them.
    Redraw();
}

void CAnalyserDlg::EndReadout()
{
    m_coordLabel->hide();
    // Redrawn only when a crosshair is showing, so a pointer passing over the controls does not
    // repaint the graphs each time.
    if (m_graphArea->ShowsCrosshair())
        Redraw();
}

void CAnalyserDlg::leaveEvent(QEvent* event)
{
    EndReadout();
    QDialog::leaveEvent(event);
}

bool CAnalyserDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Moving onto a child control sends the window no leave event, so this is where the read-out
    // ends. The event is passed on and the control still gets it.
    if (event->type() == QEvent::Enter)
        EndReadout();
    return QDialog::eventFilter(watched, event);
}

void CAnalyserDlg::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint p = m_graphArea->mapFromGlobal(event->globalPos());
    // Outside both graphs GraphAt returns no value and no menu opens.
    if (const std::optional<Graph> graph = m_document.GraphAt(p.x(), p.y()))
        ShowGraphMenu(*graph, event->globalPos());
}

void CAnalyserDlg::ShowGraphMenu(Graph graph, QPoint screenPoint)
{
    const MenuItem* items = graph == Graph::Upper ? kUpperMenu : kLowerMenu;
    QMenu menu(this);
    for (int i = 0; i < kGraphCurves; ++i) {
        QAction* action = menu.addAction(QString::fromUtf16(items[i].text));
        SetControlId(action, items[i].command);
        action->setCheckable(true);
        action->setChecked(m_document.CurveVisible(graph, items[i].curve));
        // The action carries its curve number because menu position and curve differ: position 3
        // holds the toes, curve 4.
        action->setData(items[i].curve);
    }
    // The chosen action belongs to the local menu, so its data must be read before this method
    // returns. Null means the menu was closed without a choice.
    QAction* chosen = m_prompt.Popup(menu, screenPoint);
    if (chosen == nullptr)
        return;
    m_document.ToggleCurve(graph, chosen->data().toInt());
    Redraw();
}

} // namespace analyser
