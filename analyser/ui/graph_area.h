#pragma once

#include "analyser/model/gait_record.h"

#include <QPoint>
#include <QWidget>
#include <vector>

namespace analyser {

class GraphPanel;

/// The owner-drawn graph area: both graphs drawn from the main window's panels and records,
/// with the rubber band or the crosshair of a drag or read-out drawn over the finished picture.
/// Mouse events pass through to the main window.
class CGraphArea : public QWidget {
    Q_OBJECT
public:
    CGraphArea(const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
               const std::vector<GaitRecord>& upperRecords, const std::vector<GaitRecord>& lowerRecords,
               QWidget* parent);

    /// Repaints the whole area at once, with nothing drawn over it.
    void Redraw();
    /// Repaints at once, then draws the outline of the rectangle between anchor and point.
    void RedrawWithRubberBand(QPoint anchor, QPoint point);
    /// Repaints at once, then draws the crosshair of the graph that point hits (none elsewhere).
    void RedrawWithCrosshair(QPoint point);
    bool ShowsCrosshair() const { return m_overlay == Overlay::Crosshair; }

    /// The picture without overlay, as a window paint draws it.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Overlay { None, RubberBand, Crosshair };

    void DrawGraphsOn(QPainter& painter) const;
    void DrawOverlay(QPainter& painter) const;

    const GraphPanel& m_upperPanel;
    const GraphPanel& m_lowerPanel;
    const std::vector<GaitRecord>& m_upperRecords;
    const std::vector<GaitRecord>& m_lowerRecords;
    Overlay m_overlay = Overlay::None;
    QPoint m_anchor;
    QPoint m_point;
};

} // namespace analyser
