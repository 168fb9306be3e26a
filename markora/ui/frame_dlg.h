#pragma once

#include "markora/model/frame_panel.h"
#include "markora/model/marker.h"
#include "markora/model/marker_colour.h"
#include "markora/model/red_blob_finder.h"

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QPainter;

namespace common {
class Prompt;
}

namespace markora {

/// The modal dialog that shows one panel's frame at its own size and edits its markers by hand.
class CFrameDlg : public QDialog {
    Q_OBJECT
public:
    /// Tells a refused calibration through `prompt`.
    CFrameDlg(CFramePanel& panel, common::Prompt& prompt, QWidget* parent = nullptr);

    /// The context menu for a highlighted marker with label `label`, its check mark set;
    /// null when nothing is highlighted (label 0).
    std::unique_ptr<QMenu> MakeContextMenu(int label);
    /// The menu of a Shift + right click where no marker is highlighted: "Calibrate...".
    std::unique_ptr<QMenu> MakeCalibrationMenu();
    /// The next left drag draws a line between two points of known distance; its release asks
    /// for the distance in metres (CCalibrateDlg), and OK sets the stream's scale. A line
    /// without length is told and the next drag tries again.
    void StartCalibration();

    /// The next left click picks the marker threshold from the marker under it
    /// (ThresholdAtMarker of the pixels' scores under `colour`; for the picked colour's rule,
    /// under the clicked marker's own colour, ColourAtMarker), hands both to `picked` and closes
    /// the dialog; a click where no marker stands is told and waits for the next.
    void StartThresholdPick(const MarkerColour& colour, std::function<void(int threshold, const MarkerColour& colour)> picked);
    /// The next left drag draws a rectangle; its release hands it, in frame pixels and cut to
    /// the frame, to `drawn` and closes the dialog. A drag that covers no area waits for the
    /// next.
    void StartAreaDraw(std::function<void(const PixelRect& area)> drawn);

    CFramePanel& panel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CMarkerList* Markers();
    /// Names the joints the frame lacks when it lies in the stream's tracked stretch.
    void PaintGaps(QPainter& painter);
    QPoint FramePoint(QPoint client) const;
    int FrameWidth() const;
    int FrameHeight() const;
    void PaintCalibrationLine(QPainter& painter);
    void AskCalibration();

    common::Prompt& m_prompt;
    std::function<void(int, const MarkerColour&)> m_thresholdPicked;  ///< set while a click picks the threshold
    MarkerColour m_pickColour;  ///< the rule of that pick; a picked colour's takes the clicked marker's
    std::function<void(const PixelRect&)> m_areaDrawn;  ///< set while a drag draws an area
    bool m_calibrating = false;
    std::optional<QPoint> m_lineStart;  ///< frame pixels
    QPoint m_lineEnd;
};

} // namespace markora
