#pragma once

#include "analyser/model/gait/gait_report.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QSizeF>
#include <QTransform>

#include <optional>

class QPainter;
class QPointF;
class QRectF;

namespace analyser {

/// Draws the gait-cycles report: the hip, knee and ankle angles over 0–100 % of the cycle
/// (mean ± SD band per side, the reference band behind them and the earlier session's means
/// dashed), the movement analysis profile, the gait events of one pass over time, the table of
/// parameters and its notes; further pages list every cycle. The page is laid out on a fixed
/// logical size and scaled into the target, so the window, PNG, SVG and PDF show the same
/// picture. Sides and sessions differ in line style as well as colour, for grey print.
class CGaitReportPainter {
public:
    static constexpr QSizeF kPageSize{1200, 860};

    /// One analysis alone: its events and summary, no reference, no comparison, one page.
    CGaitReportPainter(const cycles::GaitAnalysis& analysis, const cycles::GaitSummary& summary);
    /// A whole report: the events of pass `eventsPass`; `cyclePages` adds the pages of cycles.
    CGaitReportPainter(const cycles::GaitReport& report, std::size_t eventsPass, bool cyclePages);

    /// Page 1 and the pages of cycles (when asked for).
    int PageCount() const;
    /// Paints page 1 of the report into `target`, keeping the page's aspect ratio.
    void Paint(QPainter& painter, const QRectF& target) const;
    /// Paints page `page` (from 0).
    void PaintPage(QPainter& painter, const QRectF& target, int page) const;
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
    void PaintFirstPage(QPainter& painter) const;
    void PaintCyclePlot(QPainter& painter, const QRectF& area, int angle) const;
    void PaintLegend(QPainter& painter, QPointF at) const;
    void PaintEvents(QPainter& painter, const QRectF& area) const;
    void PaintTable(QPainter& painter, const QRectF& area) const;
    void PaintProfile(QPainter& painter, const QRectF& area) const;
    void PaintCyclePage(QPainter& painter, int page) const;
    int CycleRowsPerPage() const;
    int FrameCount() const;

    const cycles::GaitAnalysis& m_analysis;
    const cycles::GaitSummary& m_summary;
    const cycles::GaitReference* m_reference = nullptr;
    const cycles::EarlierSession* m_earlier = nullptr;
    const std::vector<cycles::SessionCycle>* m_cycles = nullptr;
    std::vector<cycles::LostSide> m_lost;
    std::size_t m_passes = 1;
    std::size_t m_eventsPass = 0;
    bool m_cyclePages = false;
};

/// The colour of a side's curves, bands and markers: left red, right blue.
QColor SideColour(cycles::Side side);
/// The pen of a side's mean curve: today's left solid, right dash-dot; the earlier session's
/// left dashed, right dotted, thinner and paler.
QPen SidePen(cycles::Side side, bool earlier);
/// The fill of a side's SD band and bars: left a pale wash, right hatched.
QBrush SideBrush(cycles::Side side, bool band);
/// The reference band's grey.
QColor ReferenceGrey();

} // namespace analyser
