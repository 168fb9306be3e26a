#include "analyser/ui/graph_area.h"

#include "analyser/model/graph_area.h"
#include "analyser/model/graph_panel.h"
#include "analyser/ui/offscreen_dc.h"

#include <QImage>
#include <QPainter>

namespace analyser {

CGraphArea::CGraphArea(const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                       const std::vector<GaitRecord>& upperRecords,
                       const std::vector<GaitRecord>& lowerRecords, QWidget* parent)
    : QWidget(parent), m_upperPanel(upperPanel), m_lowerPanel(lowerPanel), m_upperRecords(upperRecords),
      m_lowerRecords(lowerRecords)
{
    // The main window handles the mouse for the area (and sees moves without a button too).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGraphArea::Redraw()
{
    m_overlay = Overlay::None;
    repaint();
}

void CGraphArea::RedrawWithRubberBand(QPoint anchor, QPoint point)
{
    m_overlay = Overlay::RubberBand;
    m_anchor = anchor;
    m_point = point;
    repaint();
}

void CGraphArea::RedrawWithCrosshair(QPoint point)
{
    m_overlay = Overlay::Crosshair;
    m_point = point;
    repaint();
}

QImage CGraphArea::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    DrawGraphsOn(painter);
    return image;
}

void CGraphArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawGraphsOn(painter);
    DrawOverlay(painter);
}

void CGraphArea::DrawGraphsOn(QPainter& painter) const
{
    COffscreenDC offscreen(painter, rect());
    DrawGraphs(offscreen.Surface(), width(), height(), m_upperPanel, m_lowerPanel, m_upperRecords, m_lowerRecords);
}

void CGraphArea::DrawOverlay(QPainter& painter) const
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    if (m_overlay == Overlay::RubberBand) {
        const QPoint corners[5] = {m_anchor, {m_anchor.x(), m_point.y()}, m_point,
                                   {m_point.x(), m_anchor.y()}, m_anchor};
        painter.drawPolyline(corners, 5);
    } else if (m_overlay == Overlay::Crosshair) {
        const int x = m_point.x();
        const int y = m_point.y();
        const GraphPanel* primary = m_upperPanel.HitTest(x, y)   ? &m_upperPanel
                                    : m_lowerPanel.HitTest(x, y) ? &m_lowerPanel
                                                                 : nullptr;
        if (primary == nullptr)
            return;
        painter.drawLine(primary->Left(), y, primary->Right(), y);
        for (const GraphPanel* panel : {&m_upperPanel, &m_lowerPanel})
            painter.drawLine(x, panel->Top(), x, panel->Bottom());
    }
}

} // namespace analyser
