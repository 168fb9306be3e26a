#include "analyser/ui/gait_report_view.h"

#include "analyser/ui/gait_report_painter.h"

#include <QPainter>

namespace analyser {

CGaitReportView::CGaitReportView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(600, 430);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CGaitReportView::Show(const CGaitReportPainter* report, const QString& text)
{
    m_report = report;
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
