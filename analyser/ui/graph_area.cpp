/*
 * Draws the document's two graphs, either into an image or into the widget, through one shared
 * routine, so both show the same picture. The widget keeps only the kind of overlay and its
 * points; each redraw method sets these and repaints at once. The state outlives the call, so a
 * later window paint draws the same overlay again until another redraw method changes it.
 */
#include "analyser/ui/graph_area.h"

#include "analyser/model/analyser_document.h"
#include "analyser/model/graph_area.h"
#include "analyser/ui/offscreen_dc.h"

#include <QPainter>

namespace analyser {
namespace {

// The off-screen picture reaches the painter when `offscreen` is destroyed at the end of this
// function. Whatever must lie on top, such as the overlay, has to be drawn after it returns.
void DrawDocument(QPainter& painter, const CAnalyserDocument& document, const QRect& area)
{
    COffscreenDC offscreen(painter, area);
    DrawGraphs(offscreen.Surface(), area.width(), area.height(), document.UpperPanel(), document.LowerPanel(),
               document.UpperRecords(), document.LowerRecords());
}

} // namespace

QImage RenderGraphs(const CAnalyserDocument& document, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawDocument(painter, document, image.rect());
    return image;
}

CGraphArea::CGraphArea(const CAnalyserDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    // The main window handles the mouse for the area (and sees moves without a button too).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
    // Each paint fills the whole of rect(), so Qt need not erase the background first.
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

QImage CGraphArea::Render() const { return RenderGraphs(m_document, size()); }

void CGraphArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawDocument(painter, m_document, rect());
    DrawOverlay(painter);
}

void CGraphArea::DrawOverlay(QPainter& painter) const
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    if (m_overlay == Overlay::RubberBand) {
        // The first corner is repeated to close the outline, and the corners need no sorting, so a
        // drag may go any way. Anchor (10, 20) and point (50, 60) give (10, 20), (10, 60), (50,
        // 60), (50, 20), (10, 20).
        const QPoint corners[5] = {m_anchor, {m_anchor.x(), m_point.y()}, m_point,
                                   {m_point.x(), m_anchor.y()}, m_anchor};
        painter.drawPolyline(corners, 5);
    } else if (m_overlay == Overlay::Crosshair) {
        const int x = m_point.x();
        const int y = m_point.y();
        const std::optional<Graph> primary = m_document.GraphAt(x, y);
        if (!primary)
            return;
        const GraphPanel& panel = m_document.Panel(*primary);
        // The horizontal line stays within the graph that was hit, while the vertical one crosses
        // both panels at the same x.
        painter.drawLine(panel.Left(), y, panel.Right(), y);
        for (const GraphPanel* graph : {&m_document.UpperPanel(), &m_document.LowerPanel()})
            painter.drawLine(x, graph->Top(), x, graph->Bottom());
    }
}

} // namespace analyser
