/*
 * Paints page 1 of a report fitted to the widget, or a message when there is no report, and turns
 * a left-button drag of an event mark into EventDropped. Mouse points go back to page units
 * through the inverse of the transform that places the page. A press stores the mark, the release
 * reports it with a frame, and the view itself moves nothing.
 */
#include "analyser/ui/gait_report_view.h"

#include "analyser/ui/gait_report_painter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace analyser {

CGaitReportView::CGaitReportView(QWidget* parent) : QWidget(parent)
{
    // Half of the page's 1200 by 860, so the smallest view keeps the page's shape.
    setMinimumSize(600, 430);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CGaitReportView::Show(const CGaitReportPainter* report, const QString& text)
{
    m_report = report;
    // A held mark's leg and index belong to the report being replaced.
    m_dragged.reset();
    m_text = text;
    update();
}

void CGaitReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_report) {
        m_report->Paint(painter, rect());
        return;
    }
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}

} // namespace analyser

namespace analyser {

QPointF CGaitReportView::PagePoint(QPointF widgetPoint) const
{
    return CGaitReportPainter::PageToTarget(rect()).inverted().map(widgetPoint);
}

void CGaitReportView::mousePressEvent(QMouseEvent* event)
{
    if (m_report && event->button() == Qt::LeftButton)
        m_dragged = m_report->EventNear(PagePoint(event->position()), 6);
    setCursor(m_dragged ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void CGaitReportView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_report || m_dragged || event->buttons() != Qt::NoButton)
        return;
    setCursor(m_report->EventNear(PagePoint(event->position()), 6) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void CGaitReportView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_report || !m_dragged || event->button() != Qt::LeftButton)
        return;
    // Cleared before the signal, so a slot that calls Show finds no drag going on. Only the x of
    // the release counts: a FrameAtX of 41.6 gives frame 42.
    const CGaitReportPainter::EventMark mark = *m_dragged;
    m_dragged.reset();
    emit EventDropped(mark, static_cast<int>(std::lround(m_report->FrameAtX(PagePoint(event->position()).x()))));
}

} // namespace analyser
