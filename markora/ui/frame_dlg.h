#pragma once

#include "markora/core/frame_panel.h"
#include "markora/core/marker.h"

#include <QDialog>
#include <memory>

class QMenu;
class QPainter;

namespace markora {

/// The modal dialog that shows one panel's frame at its own size and edits its markers by hand.
class CFrameDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFrameDlg(CFramePanel& panel, QWidget* parent = nullptr);

    /// The context menu for a highlighted marker with label `label`, its check mark set;
    /// null when nothing is highlighted (label 0).
    std::unique_ptr<QMenu> MakeContextMenu(int label);

    CFramePanel& panel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CMarkerList* Markers();
    /// Names the joints the frame lacks when it lies in the stream's tracked stretch.
    void PaintGaps(QPainter& painter);
    QPoint FramePoint(QPoint client) const;
    int FrameWidth() const;
    int FrameHeight() const;
};

} // namespace markora
