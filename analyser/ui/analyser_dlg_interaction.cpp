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
    bool ur;   ///< the flag is a UR flag, not a joint flag
    int index; ///< slot or curve of the flag
};

// Menu order lists the toes before the heel.
constexpr MenuItem kUpperMenu[14] = {
    {159, u"ľavý bedrový kĺb", false, 0},     {154, u"ľavé koleno", false, 1},
    {149, u"ľavý členok", false, 2},          {157, u"ľavé prsty", false, 4},
    {151, u"ľavá päta", false, 3},            {160, u"pravý bedrový kĺb", false, 5},
    {148, u"pravé koleno", false, 6},         {150, u"pravý členok", false, 7},
    {156, u"pravé prsty", false, 9},          {152, u"pravá päta", false, 8},
    {153, u"UR ľavé kol-čl-prsty", true, 0},  {155, u"UR ľavá kol-čl-päta", true, 1},
    {161, u"UR pravé kol-čl-prsty", true, 2}, {162, u"UR pravá kol-čl-päta", true, 3},
};

constexpr MenuItem kLowerMenu[14] = {
    {163, u"lavy bedrovy klb", false, 0},  {134, u"lave koleno", false, 1},
    {136, u"lavy clenok", false, 2},       {142, u"lave prsty", false, 4},
    {140, u"lava pata", false, 3},         {164, u"pravy bedrovy klb", false, 5},
    {135, u"prave koleno", false, 6},      {137, u"pravy clenok", false, 7},
    {143, u"prave prsty", false, 9},       {141, u"prava pata", false, 8},
    {144, u"UR lave k-c-prsty", true, 0},  {145, u"UR lava k-c-pata", true, 1},
    {165, u"UR prave k-c-prsty", true, 2}, {166, u"UR prava k-c-pata", true, 3},
};

} // namespace

void CAnalyserDlg::SetMode(InteractionMode mode)
{
    m_mode = mode;
    UpdateCursor();
}

void CAnalyserDlg::UpdateCursor()
{
    switch (m_mode) {
    case InteractionMode::Arrow: setCursor(Qt::ArrowCursor); break;
    case InteractionMode::ZoomIn: setCursor(ZoomInCursor()); break;
    case InteractionMode::ZoomOut: setCursor(ZoomOutCursor()); break;
    case InteractionMode::Pan: setCursor(MoveCursor()); break;
    }
}

void CAnalyserDlg::Redraw() { m_graphArea->Redraw(); }

int CAnalyserDlg::SelectedGait() const
{
    const QList<QListWidgetItem*> selected = m_gaitList->selectedItems();
    return selected.isEmpty() ? -1 : m_gaitList->row(selected.first());
}

int CAnalyserDlg::ReadoutGaitIndex() const
{
    if (!upperRecords.empty() && AllRangesEqual())
        return 0;
    return SelectedGait();
}

void CAnalyserDlg::ShowCoordLabel(const QString& text, int x, int y)
{
    // Graph-area coordinates placed as window coordinates, as the label always has been.
    m_coordLabel->setGeometry(x + 25, y, 55, 40);
    if (text.isEmpty()) {
        m_coordLabel->hide();
        return;
    }
    m_coordLabel->setText(text);
    m_coordLabel->raise();
    m_coordLabel->show();
}

QPoint CAnalyserDlg::GraphPoint(QPoint windowPoint) const { return m_graphArea->mapFrom(this, windowPoint); }

void CAnalyserDlg::ApplyAtPoint(QPoint hit, const RangeStep& step)
{
    const int selected = SelectedGait();
    if (m_upperPanel.HitTest(hit.x(), hit.y()))
        ApplyToTargets(upperRecords, lowerRecords, selected, step);
    else if (m_lowerPanel.HitTest(hit.x(), hit.y()))
        ApplyToTargets(lowerRecords, upperRecords, selected, step);
}

void CAnalyserDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    const QPoint p = GraphPoint(event->position().toPoint());
    switch (m_mode) {
    case InteractionMode::Arrow:
        SetMode(InteractionMode::Pan);
        m_anchorX = p.x();
        m_anchorY = p.y();
        m_dragArmed = true;
        grabMouse();
        break;
    case InteractionMode::ZoomOut:
        ApplyAtPoint(p, {RangeStep::Kind::ZoomOut, p.x(), p.y()});
        break;
    case InteractionMode::ZoomIn:
        m_anchorX = p.x();
        m_anchorY = p.y();
        m_dragArmed = true;
        grabMouse();
        break;
    case InteractionMode::Pan:
        break;
    }
    UpdateCoordsEnable();
}

void CAnalyserDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = GraphPoint(event->position().toPoint());
    const int x = p.x();
    const int y = p.y();
    if (m_mode == InteractionMode::Pan && m_dragArmed) {
        ShowCoordLabel(QString(), x, y);
        const RangeStep step{RangeStep::Kind::Pan, m_anchorX - x, m_anchorY - y};
        m_anchorX = x;
        m_anchorY = y;
        ApplyAtPoint(p, step);
        Redraw();
        return;
    }
    if (m_mode == InteractionMode::ZoomIn && m_dragArmed) {
        ShowCoordLabel(QString(), x, y);
        m_graphArea->RedrawWithRubberBand({m_anchorX, m_anchorY}, p);
        return;
    }
    const int gait = ReadoutGaitIndex();
    if (m_displayCoordinates->isChecked() && gait >= 0) {
        m_graphArea->RedrawWithCrosshair(p);
        if (m_upperPanel.HitTest(x, y))
            ShowCoordLabel(QString::fromStdString(upperRecords.at(gait).FormatReadout(x, y, "x")), x, y);
        else if (m_lowerPanel.HitTest(x, y))
            ShowCoordLabel(QString::fromStdString(lowerRecords.at(gait).FormatReadout(x, y, "z")), x, y);
        else
            ShowCoordLabel(QString(), x, y);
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
    const int x = p.x();
    const int y = p.y();
    if (m_mode == InteractionMode::Pan) {
        SetMode(InteractionMode::Arrow);
        m_dragArmed = false;
    } else if (m_mode == InteractionMode::ZoomIn && m_dragArmed) {
        if (x == m_anchorX || y == m_anchorY) {
            ApplyAtPoint(p, {RangeStep::Kind::ZoomIn, x, y});
        } else {
            const bool bothUpper = m_upperPanel.HitTest(x, y) && m_upperPanel.HitTest(m_anchorX, m_anchorY);
            const bool bothLower = m_lowerPanel.HitTest(x, y) && m_lowerPanel.HitTest(m_anchorX, m_anchorY);
            if (bothUpper || bothLower)
                ApplyAtPoint(p, {RangeStep::Kind::ZoomToRect, x, y, m_anchorX, m_anchorY});
        }
        m_dragArmed = false;
    }
    releaseMouse();
    // A zoom has changed what the label read; the redraw takes the crosshair too.
    m_coordLabel->hide();
    Redraw();
}

void CAnalyserDlg::EndReadout()
{
    m_coordLabel->hide();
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
    if (event->type() == QEvent::Enter)
        EndReadout();
    return QDialog::eventFilter(watched, event);
}

void CAnalyserDlg::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint p = m_graphArea->mapFromGlobal(event->globalPos());
    if (m_upperPanel.HitTest(p.x(), p.y()))
        ShowGraphMenu(true, event->globalPos());
    else if (m_lowerPanel.HitTest(p.x(), p.y()))
        ShowGraphMenu(false, event->globalPos());
}

void CAnalyserDlg::ShowGraphMenu(bool upper, QPoint screenPoint)
{
    GraphPanel& panel = upper ? m_upperPanel : m_lowerPanel;
    const MenuItem* items = upper ? kUpperMenu : kLowerMenu;
    QMenu menu(this);
    for (int i = 0; i < 14; ++i) {
        QAction* action = menu.addAction(QString::fromUtf16(items[i].text));
        SetControlId(action, items[i].command);
        action->setCheckable(true);
        action->setChecked(items[i].ur ? panel.UrVisible(items[i].index) : panel.JointVisible(items[i].index));
        action->setData(i);
    }
    QAction* chosen = m_prompt.Popup(menu, screenPoint);
    if (chosen == nullptr)
        return;
    const MenuItem& item = items[chosen->data().toInt()];
    if (item.ur)
        panel.SetUrVisible(item.index, !panel.UrVisible(item.index));
    else
        panel.SetJointVisible(item.index, !panel.JointVisible(item.index));
    Redraw();
}

} // namespace analyser
