#pragma once

#include <QString>
#include <QWidget>

namespace analyser {

class CGaitReportPainter;

/// Shows the gait-cycles report, or a text saying why there is none.
class CGaitReportView : public QWidget {
    Q_OBJECT
public:
    explicit CGaitReportView(QWidget* parent = nullptr);

    /// The report to draw (it must outlive its use), or nullptr with the text shown instead.
    void Show(const CGaitReportPainter* report, const QString& text = QString());

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CGaitReportPainter* m_report = nullptr;
    QString m_text;
};

} // namespace analyser
