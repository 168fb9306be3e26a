#pragma once

#include "analyser/model/gait/gait_analysis.h"

#include <QColor>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QPainter;
class QPointF;
class QRectF;

namespace analyser {

/// Draws the gait-cycles report: the hip, knee and ankle angles over 0–100 % of the cycle
/// (mean ± SD band per side), the gait events over time, and the table of parameters. The
/// page is laid out on a fixed logical size and scaled into the target, so the window, PNG,
/// SVG and PDF show the same picture.
class CGaitReportPainter {
public:
    static constexpr QSizeF kPageSize{1200, 860};

    CGaitReportPainter(const cycles::GaitAnalysis& analysis, const cycles::GaitSummary& summary);

    /// Paints the whole report into `target`, keeping the page's aspect ratio.
    void Paint(QPainter& painter, const QRectF& target) const;
    /// Page coordinates to those of `target`, as Paint places the page.
    static QTransform PageToTarget(const QRectF& target);

    /// One event mark of the events lanes: event `index` of the heel strikes or toe-offs of leg `leg`.
    struct EventMark {
        std::size_t leg = 0;
        bool heelStrike = true;
        std::size_t index = 0;
    };
    /// The mark nearest to a page point in its lane, within `reach` page units along the time
    /// axis; nothing off the lanes.
    std::optional<EventMark> EventNear(QPointF page, double reach) const;
    /// Where frame `frame` lies on the events' time axis, in page coordinates, and back.
    double EventX(double frame) const;
    double FrameAtX(double x) const;
    /// The page rectangle of the events lane of leg `leg` (index in the analysis).
    QRectF EventLane(int leg) const;

private:
    void PaintCyclePlot(QPainter& painter, const QRectF& area, int angle) const;
    void PaintLegend(QPainter& painter, QPointF at) const;
    void PaintEvents(QPainter& painter, const QRectF& area) const;
    void PaintTable(QPainter& painter, const QRectF& area) const;
    int FrameCount() const;

    const cycles::GaitAnalysis& m_analysis;
    const cycles::GaitSummary& m_summary;
};

/// The colour of a side's curves, bands and markers: left red, right blue.
QColor SideColour(cycles::Side side);

} // namespace analyser
