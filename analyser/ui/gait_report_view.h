#pragma once

#include "analyser/ui/gait_report_painter.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace analyser {

/// Shows the gait-cycles report, or a text saying why there is none. An event mark dragged along
/// its lane is moved to the frame where it is let go.
class CGaitReportView : public QWidget {
    Q_OBJECT
public:
    explicit CGaitReportView(QWidget* parent = nullptr);

    /// The report to draw (it must outlive its use), or nullptr with the text shown instead.
    void Show(const CGaitReportPainter* report, const QString& text = QString());

signals:
    /// The mark was dragged to `frame`.
    void EventDropped(CGaitReportPainter::EventMark mark, int frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF PagePoint(QPointF widgetPoint) const;

    const CGaitReportPainter* m_report = nullptr;
    std::optional<CGaitReportPainter::EventMark> m_dragged;
    QString m_text;
};

} // namespace analyser
