/*
 * Leaves the painting to the callback its owner sets, painting nothing without one, and emits
 * `clicked` as soon as the left button goes down.
 */
#include "markora/ui/panel_control.h"

#include "uikit/control_id.h"

#include <QMouseEvent>
#include <QPainter>

namespace markora {

CPanelControl::CPanelControl(int id, QWidget* parent) : QWidget(parent)
{
    uikit::SetControlId(this, id);
}

void CPanelControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_painter)
        m_painter(*this, painter);
}

void CPanelControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // The base class ignores the press, so it still reaches the parent widget.
    QWidget::mousePressEvent(event);
}

} // namespace markora
