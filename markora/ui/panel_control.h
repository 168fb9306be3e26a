#pragma once

#include <QWidget>
#include <functional>

namespace markora {

/// An owner-drawn static control that reports clicks: its owner paints it.
class CPanelControl : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(CPanelControl&, QPainter&)>;

    CPanelControl(int id, QWidget* parent);
    void SetPainter(Painter painter) { m_painter = std::move(painter); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Painter m_painter;
};

} // namespace markora
