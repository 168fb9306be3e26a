#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace analyser {

class CAnalyserDocument;

/// Both graphs of the document as the window draws them, without overlay, on a picture of `size`.
QImage RenderGraphs(const CAnalyserDocument& document, QSize size);

/// The owner-drawn graph area: both graphs drawn from the main window's document,
/// with the rubber band or the crosshair of a drag or read-out drawn over the finished picture.
/// Mouse events pass through to the main window.
class CGraphArea : public QWidget {
    Q_OBJECT
public:
    CGraphArea(const CAnalyserDocument& document, QWidget* parent);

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

    void DrawOverlay(QPainter& painter) const;

    const CAnalyserDocument& m_document;
    Overlay m_overlay = Overlay::None;
    QPoint m_anchor;
    QPoint m_point;
};

} // namespace analyser
