/*
 * Lays out and paints the gait report in fixed page units, which one transform fits to whatever
 * target is given, so screen, image and PDF share the same geometry. PaintPage sets up that
 * transform and either paints the first page, with its legend, angle plots, profile, event lanes
 * and parameter table, or passes on to a page of cycles. The event lanes also work backwards:
 * EventNear and FrameAtX turn a page position into a mark or a frame, using the same mapping that
 * drew them. Colours, pens and brushes per side are defined once here, so plots and legend agree.
 */
#include "analyser/ui/gait_report_painter.h"

#include "analyser/model/gait/gait_report_table.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace analyser {
namespace {

constexpr double kMargin = 20;
// The events span x from 80 to 1160, leaving 60 beyond the margin for the side labels. The widths
// of both areas are written for a page 1200 wide and do not follow kPageSize.
const QRectF kEventsArea(kMargin + 60, 392, 1200 - 2 * kMargin - 80, 96);
const QRectF kTableArea(kMargin, 508, 1200 - 2 * kMargin, 345);
const double kProfileWidth = 250;

const char* const kAngleTitles[] = {"Hip flexion", "Knee flexion", "Ankle dorsiflexion"};

// Sizes are in pixels, not points, so that text scales with the page transform and not with the
// resolution of the device.
QFont PageFont(double pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    return font;
}

// About `count` round tick values from lo to hi: steps of 1, 2 or 5 times a power of ten.
std::vector<double> Ticks(double lo, double hi, int count)
{
    // For −12 to 47 and a count of 5, raw is 11.8 and power 10; 1 × 10 is too small, so the step
    // is 20 and the ticks are 0, 20 and 40.
    const double raw = (hi - lo) / count;
    // Written as a negation so that NaN is caught too, along with an empty or reversed range; the
    // loop below needs a positive, finite step.
    if (!(raw > 0) || !std::isfinite(raw))
        return {lo};
    const double power = std::pow(10, std::floor(std::log10(raw)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) {
            step = m * power;
            break;
        }
    std::vector<double> ticks;
    // The small tolerance keeps a last tick that repeated adding has pushed just past hi. Values
    // next to zero become exactly 0, or a label could read "-0" or a tiny power of ten.
    for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9; t += step)
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0 : t);
    return ticks;
}

// Six significant digits hide the rounding left by adding steps: 0.30000000000000004 reads "0.3".
QString TickText(double value) { return QString::number(value, 'g', 6); }

// The band of mean ± SD over the cycle, in page coordinates.
template <class X, class Y>
QPainterPath BandPath(const std::vector<double>& mean, const std::vector<double>& sd, X x, Y y)
{
    // One closed outline: along mean + SD from left to right, then back along mean − SD. Both
    // vectors need kCyclePoints values, as nothing here checks their length.
    QPainterPath band;
    for (int p = 0; p < cycles::kCyclePoints; ++p)
        p == 0 ? band.moveTo(x(p), y(mean[p] + sd[p])) : band.lineTo(x(p), y(mean[p] + sd[p]));
    for (int p = cycles::kCyclePoints - 1; p >= 0; --p)
        band.lineTo(x(p), y(mean[p] - sd[p]));
    band.closeSubpath();
    return band;
}

template <class X, class Y>
QPainterPath CurvePath(const std::vector<double>& values, X x, Y y)
{
    QPainterPath curve;
    for (int p = 0; p < cycles::kCyclePoints; ++p)
        p == 0 ? curve.moveTo(x(p), y(values[p])) : curve.lineTo(x(p), y(values[p]));
    return curve;
}

} // namespace

QColor SideColour(cycles::Side side) { return side == cycles::Side::Left ? QColor(200, 30, 30) : QColor(20, 70, 200); }

// Side and session differ in line style as well as colour, so the four kinds of curve can be told
// apart in a grey print.
QPen SidePen(cycles::Side side, bool earlier)
{
    QColor colour = SideColour(side);
    if (earlier)
        colour = colour.lighter(140);
    QPen pen(colour, earlier ? 1.6 : 2.2);
    const bool left = side == cycles::Side::Left;
    pen.setStyle(earlier ? (left ? Qt::DashLine : Qt::DotLine) : (left ? Qt::SolidLine : Qt::DashDotLine));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The left band is translucent and the right one hatched, so where they overlap both can be seen.
// Without band the left fill is solid and the right hatch denser, for the bars of the profile.
QBrush SideBrush(cycles::Side side, bool band)
{
    QColor colour = SideColour(side);
    if (side == cycles::Side::Left) {
        colour.setAlpha(band ? 55 : 255);
        return QBrush(colour);
    }
    return QBrush(colour, band ? Qt::BDiagPattern : Qt::DiagCrossPattern);
}

QColor ReferenceGrey() { return QColor(200, 200, 200); }

CGaitReportPainter::CGaitReportPainter(const cycles::GaitAnalysis& analysis, const cycles::GaitSummary& summary)
    : m_analysis(analysis), m_summary(summary)
{
}

// The reference, the earlier session and the cycles are kept as pointers into the report, so it
// must outlive the painter and those members must not be replaced meanwhile. eventsPass counts
// from 0 and must name an existing pass; it chooses whose events are shown, while the curves come
// from the summary.
CGaitReportPainter::CGaitReportPainter(const cycles::GaitReport& report, std::size_t eventsPass, bool cyclePages)
    : m_analysis(report.session.passes.at(eventsPass)),
      m_summary(report.summary),
      m_reference(report.reference ? &*report.reference : nullptr),
      m_earlier(report.earlier ? &*report.earlier : nullptr),
      m_cycles(&report.cycles),
      m_lost(report.session.lost),
      m_passes(report.session.passes.size()),
      m_eventsPass(eventsPass),
      m_cyclePages(cyclePages)
{
}

// The longer leg decides, so both lanes share one time axis. The result is at least 1, even with
// no angles at all.
int CGaitReportPainter::FrameCount() const
{
    int frames = 1;
    for (const cycles::LegAnalysis& leg : m_analysis.legs)
        frames = std::max(frames, static_cast<int>(leg.angles.size()));
    return frames;
}

// Frame 0 lies on the left edge and the last frame on the right one: of 101 frames, frame 50 lands
// at 80 + 1080 × 50 / 100 = 620. The max avoids a division by zero for a single frame.
double CGaitReportPainter::EventX(double frame) const
{
    return kEventsArea.left() + kEventsArea.width() * frame / std::max(1, FrameCount() - 1);
}

QRectF CGaitReportPainter::EventLane(int leg) const
{
    // The 30 is 10 above the lanes and 20 below them for the time labels. With a height of 96 each
    // lane gets 33, from 402 to 435 and from 435 to 468, which fills the frame drawn by
    // PaintEvents.
    const double lane = (kEventsArea.height() - 30) / 2;
    return {kEventsArea.left(), kEventsArea.top() + 10 + leg * lane, kEventsArea.width(), lane};
}

QTransform CGaitReportPainter::PageToTarget(const QRectF& target)
{
    // The smaller ratio keeps the proportions and lets the whole page fit; the space left over is
    // split evenly by centring.
    const double scale = std::min(target.width() / kPageSize.width(), target.height() / kPageSize.height());
    const QPointF origin = target.center() - QPointF(kPageSize.width(), kPageSize.height()) * scale / 2;
    // Points are scaled first and then moved, so origin is in target units and is where the page's
    // top left corner lands.
    return QTransform::fromTranslate(origin.x(), origin.y()).scale(scale, scale);
}

// The inverse of EventX, so the two must change together. The result is neither rounded nor
// limited: an x left of the area gives a negative frame.
double CGaitReportPainter::FrameAtX(double x) const
{
    return (x - kEventsArea.left()) / kEventsArea.width() * std::max(1, FrameCount() - 1);
}

// Both the point and reach are in page units, so a position on the target must first go back
// through the inverse of PageToTarget. Only the lane under the point is searched, and reach counts
// along x alone.
std::optional<CGaitReportPainter::EventMark> CGaitReportPainter::EventNear(QPointF page, double reach) const
{
    std::optional<EventMark> nearest;
    double best = reach;
    for (std::size_t l = 0; l < m_analysis.legs.size(); ++l) {
        if (!EventLane(static_cast<int>(l)).contains(page))
            continue;
        const cycles::GaitEvents& events = m_analysis.legs[l].events;
        for (const bool heelStrike : {true, false}) {
            const std::vector<int>& frames = heelStrike ? events.heelStrikes : events.toeOffs;
            // A distance equal to best still wins, so reach itself is included and, of two marks
            // equally near, the later one tested is taken: a toe-off before a heel strike. The
            // index i refers to the list named by heelStrike and holds only while that list is
            // unchanged.
            for (std::size_t i = 0; i < frames.size(); ++i)
                if (const double d = std::abs(EventX(frames[i]) - page.x()); d <= best) {
                    best = d;
                    nearest = EventMark{l, heelStrike, i};
                }
        }
    }
    return nearest;
}

int CGaitReportPainter::PageCount() const
{
    if (!m_cyclePages || !m_cycles)
        return 1;
    const int rows = static_cast<int>(m_cycles->size());
    // Rounds up: with 45 rows a page, 46 cycles give (46 + 44) / 45 = 2 pages of cycles, 3 in all.
    // An empty list still gets one page, which shows just its headings.
    return 1 + std::max(1, (rows + CycleRowsPerPage() - 1) / CycleRowsPerPage());
}

void CGaitReportPainter::Paint(QPainter& painter, const QRectF& target) const { PaintPage(painter, target, 0); }

void CGaitReportPainter::PaintPage(QPainter& painter, const QRectF& target, int page) const
{
    painter.save();
    // Combined with the painter's present transform, not put in its place, so a caller may have
    // set one of its own. The save and restore around it give the caller's state back.
    painter.setTransform(PageToTarget(target), true);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), kPageSize), Qt::white);
    if (page == 0)
        PaintFirstPage(painter);
    else
        PaintCyclePage(painter, page);
    painter.restore();
}

// The parts have fixed places that do not react to their content, so making one taller means
// moving those below it.
void CGaitReportPainter::PaintFirstPage(QPainter& painter) const
{
    painter.setPen(Qt::black);
    painter.setFont(PageFont(20, true));
    QString title = QStringLiteral("Gait cycles");
    // With several passes the title gives their number, and PaintEvents names the files of the one
    // pass it shows.
    if (m_passes > 1)
        title += QStringLiteral("   %1 passes").arg(m_passes);
    else
        for (const cycles::LegAnalysis& leg : m_analysis.legs)
            title += QStringLiteral("   %1: %2").arg(cycles::SideCode(leg.side), QFileInfo(QString::fromStdString(leg.source)).fileName());
    painter.drawText(QRectF(kMargin, 8, kPageSize.width() - 2 * kMargin, 30), Qt::AlignLeft | Qt::AlignVCenter, title);
    PaintLegend(painter, QPointF(kMargin, 36));

    // Three plots share what the profile leaves; on a page 1200 wide each gets (1200 − 40 − 250) /
    // 3, about 303.
    const double plotWidth = (kPageSize.width() - 2 * kMargin - kProfileWidth) / 3;
    for (int a = 0; a < cycles::kAngleCount; ++a)
        PaintCyclePlot(painter, QRectF(kMargin + a * plotWidth, 58, plotWidth, 305), a);
    PaintProfile(painter, QRectF(kPageSize.width() - kMargin - kProfileWidth, 58, kProfileWidth, 305));
    PaintEvents(painter, kEventsArea);
    PaintTable(painter, kTableArea);
}

void CGaitReportPainter::PaintCyclePlot(QPainter& painter, const QRectF& area, int angle) const
{
    const QRectF plot(area.left() + 55, area.top() + 30, area.width() - 75, area.height() - 80);
    // Starts reversed, so that lo > hi afterwards means no curve had any data.
    double lo = 1e300, hi = -1e300;
    std::vector<const cycles::CycleStatistics*> shown;
    for (const cycles::CycleStatistics& c : m_summary.cycles)
        shown.push_back(&c);
    if (m_reference)
        shown.push_back(&m_reference->curves);
    if (m_earlier)
        for (const cycles::CycleStatistics& c : m_earlier->cycles)
            shown.push_back(&c);
    // One axis has to hold everything drawn, so all statistics are gathered first. An angle
    // without cycles is skipped, since its means would say nothing. The earlier session's SD
    // counts as well, though only its mean is drawn.
    for (const cycles::CycleStatistics* c : shown)
        for (int p = 0; c->cycles[angle] > 0 && p < cycles::kCyclePoints; ++p) {
            lo = std::min(lo, c->mean[angle][p] - c->sd[angle][p]);
            hi = std::max(hi, c->mean[angle][p] + c->sd[angle][p]);
        }
    if (lo > hi) {
        lo = -10;
        hi = 10;
    }
    // At least 2 degrees on either side, so that a flat curve still gets an axis with some height:
    // 0 to 60 is widened by 4.8 to −4.8 and 64.8.
    const double pad = std::max(2.0, (hi - lo) * 0.08);
    std::vector<double> yTicks = Ticks(lo - pad, hi + pad, 5);
    // The tick list cannot be empty here, because the step Ticks picks is at most half of the
    // padded span.
    lo = std::min(lo - pad, yTicks.front());
    hi = std::max(hi + pad, yTicks.back());
    // The path helpers pass the index of a cycle point as the percent, so the statistics must hold
    // one point per percent.
    auto X = [&](double percent) { return plot.left() + plot.width() * percent / 100; };
    auto Y = [&](double degrees) { return plot.bottom() - plot.height() * (degrees - lo) / (hi - lo); };

    painter.setFont(PageFont(16, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 26), Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromUtf8(kAngleTitles[angle]));
    painter.setFont(PageFont(12));
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    for (double t : yTicks)
        painter.drawLine(QPointF(plot.left(), Y(t)), QPointF(plot.right(), Y(t)));
    for (int p = 0; p <= 100; p += 20)
        painter.drawLine(QPointF(X(p), plot.top()), QPointF(X(p), plot.bottom()));
    painter.setPen(QPen(Qt::black, 1));
    // Only when zero lies strictly inside; at the edge it would fall on the frame.
    if (lo < 0 && hi > 0)
        painter.drawLine(QPointF(plot.left(), Y(0)), QPointF(plot.right(), Y(0)));
    painter.drawRect(plot);
    for (double t : yTicks) {
        painter.drawLine(QPointF(plot.left() - 4, Y(t)), QPointF(plot.left(), Y(t)));
        painter.drawText(QRectF(plot.left() - 50, Y(t) - 8, 44, 16), Qt::AlignRight | Qt::AlignVCenter, TickText(t));
    }
    for (int p = 0; p <= 100; p += 20) {
        painter.drawLine(QPointF(X(p), plot.bottom()), QPointF(X(p), plot.bottom() + 4));
        painter.drawText(QRectF(X(p) - 20, plot.bottom() + 5, 40, 16), Qt::AlignHCenter | Qt::AlignTop, QString::number(p));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 22, plot.width(), 16), Qt::AlignHCenter,
                     QStringLiteral("gait cycle [%]"));
    painter.save();
    painter.translate(area.left() + 10, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, QStringLiteral("angle [deg]"));
    painter.restore();

    painter.save();
    // The order of painting is the order of importance: reference band, today's bands, the earlier
    // means, and today's means on top. The clip lasts until restore, so the frame afterwards is
    // drawn at its full width.
    painter.setClipRect(plot);
    if (m_reference && m_reference->curves.cycles[angle] > 0)
        painter.fillPath(BandPath(m_reference->curves.mean[angle], m_reference->curves.sd[angle], X, Y), ReferenceGrey());
    for (const cycles::CycleStatistics& c : m_summary.cycles)
        if (c.cycles[angle] > 0)
            painter.fillPath(BandPath(c.mean[angle], c.sd[angle], X, Y), SideBrush(c.side, true));
    if (m_earlier)
        for (const cycles::CycleStatistics& c : m_earlier->cycles)
            if (c.cycles[angle] > 0)
                painter.strokePath(CurvePath(c.mean[angle], X, Y), SidePen(c.side, true));
    for (const cycles::CycleStatistics& c : m_summary.cycles)
        if (c.cycles[angle] > 0)
            painter.strokePath(CurvePath(c.mean[angle], X, Y), SidePen(c.side, false));
    painter.restore();
    // The grid and the frame again over the band, so its values stay readable.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(plot);
}

void CGaitReportPainter::PaintLegend(QPainter& painter, QPointF at) const
{
    painter.setFont(PageFont(12));
    // Each key: a line of its pen over a swatch of its band, and its words.
    double x = at.x();
    const QFontMetricsF metrics(painter.font());
    // Each call draws at x and then moves it on, so keys appear from left to right in the order of
    // the calls. A text 100 wide takes 30 + 5 + 124 = 159, with 24 of that as the gap to the next
    // key.
    auto key = [&](const QPen& pen, const QBrush& band, const QString& text) {
        const double width = metrics.horizontalAdvance(text) + 24;
        const QRectF swatch(x, at.y() + 4, 30, 12);
        if (band.style() != Qt::NoBrush)
            painter.fillRect(swatch, band);
        if (pen.style() != Qt::NoPen) {
            painter.setPen(pen);
            painter.drawLine(QPointF(swatch.left(), swatch.center().y()), QPointF(swatch.right(), swatch.center().y()));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(swatch.right() + 5, at.y(), width, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += 30 + 5 + width;
    };
    for (const cycles::CycleStatistics& c : m_summary.cycles) {
        // Angles can have different numbers of cycles, so the key gives the largest of them.
        const int count = *std::max_element(c.cycles.begin(), c.cycles.end());
        const QString passes = m_passes > 1 ? QStringLiteral(" of %1 passes").arg(m_passes) : QString();
        key(SidePen(c.side, false), SideBrush(c.side, true),
            QStringLiteral("%1 mean ± SD, %2 cycles%3").arg(cycles::SideCode(c.side)).arg(count).arg(passes));
    }
    // A side lost to a damaged file says so where its key would be; the notes give the reason.
    for (const cycles::LostSide& lost : m_lost)
        key(Qt::NoPen, Qt::NoBrush, QStringLiteral("%1 not shown: %2 refused (see below the table)")
                                        .arg(cycles::SideCode(lost.side), QFileInfo(QString::fromStdString(lost.file)).fileName()));
    if (m_reference)
        key(Qt::NoPen, ReferenceGrey(), QStringLiteral("reference mean ± SD"));
    if (m_earlier)
        for (const cycles::CycleStatistics& c : m_earlier->cycles)
            key(SidePen(c.side, true), Qt::NoBrush, QStringLiteral("earlier %1 mean").arg(cycles::SideCode(c.side)));
}

// Shows the events of a single pass, whatever the number of passes in the summary, and names that
// pass when there are several.
void CGaitReportPainter::PaintEvents(QPainter& painter, const QRectF& area) const
{
    painter.setFont(PageFont(16, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top() - 28, area.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Gait events"));
    painter.setFont(PageFont(12));
    if (m_passes > 1) {
        QStringList files;
        for (const cycles::LegAnalysis& leg : m_analysis.legs)
            files << QStringLiteral("%1: %2").arg(cycles::SideCode(leg.side), QFileInfo(QString::fromStdString(leg.source)).fileName());
        painter.drawText(QRectF(area.left(), area.top() - 28, area.width(), 24), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("pass %1 of %2 (%3)").arg(m_eventsPass + 1).arg(m_passes).arg(files.join(QStringLiteral(", "))));
    }
    // Counts the intervals between frames, not the frames: 301 frames at 100 per second last 3 s.
    // This matches EventX, where the last frame sits on the right edge.
    const double seconds = (FrameCount() - 1) / m_analysis.framesPerSecond;
    const QRectF axis(area.left(), area.top() + 10, area.width(), area.height() - 30);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(axis);
    // The lower limit gives Ticks a range to divide when there is just one frame.
    for (double t : Ticks(0, std::max(seconds, 1e-3), 10)) {
        const double x = EventX(t * m_analysis.framesPerSecond);
        painter.drawLine(QPointF(x, axis.bottom()), QPointF(x, axis.bottom() + 4));
        painter.drawText(QRectF(x - 25, axis.bottom() + 5, 50, 16), Qt::AlignHCenter | Qt::AlignTop, TickText(t));
    }
    painter.drawText(QRectF(axis.left(), axis.bottom() + 20, axis.width(), 16), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("time [s]"));
    for (std::size_t l = 0; l < m_analysis.legs.size(); ++l) {
        const cycles::LegAnalysis& leg = m_analysis.legs[l];
        const QRectF lane = EventLane(static_cast<int>(l));
        const QColor colour = SideColour(leg.side);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left() - 60, lane.top(), 54, lane.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(cycles::SideCode(leg.side)));
        painter.setPen(QPen(colour, 2));
        for (int f : leg.events.heelStrikes)
            painter.drawLine(QPointF(EventX(f), lane.top() + 4), QPointF(EventX(f), lane.bottom() - 4));
        // The white fill lets a toe-off circle cover a heel strike line close to it, which is why
        // the circles come second.
        painter.setBrush(Qt::white);
        for (int f : leg.events.toeOffs)
            painter.drawEllipse(QPointF(EventX(f), lane.center().y()), 5, 5);
        // The brush stays with the painter, so without this the next lane and later shapes would
        // inherit the white fill.
        painter.setBrush(Qt::NoBrush);
    }
    // Key to the marks, to the right of the title.
    const double keyY = area.top() - 16;
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(area.left() + 140, keyY - 7), QPointF(area.left() + 140, keyY + 7));
    painter.drawEllipse(QPointF(area.left() + 260, keyY), 5, 5);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left() + 148, keyY - 8, 100, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("heel strike"));
    painter.drawText(QRectF(area.left() + 270, keyY - 8, 100, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("toe-off"));
}

// Column 0 of the table is the name, column 1 the unit and the rest are values. Which columns
// exist depends on the data, so positions are worked out from the header texts, and those texts
// must stay in step with ReportParameterTable.
void CGaitReportPainter::PaintTable(QPainter& painter, const QRectF& area) const
{
    painter.setFont(PageFont(16, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Spatio-temporal parameters"));
    const cycles::TextTable table = cycles::ReportParameterTable(m_summary, m_reference, m_earlier);
    const std::vector<std::string>& header = table.front();
    // The unit joins the name ("Stride time [s]"), so its column has no width.
    const double rowHeight = 19, nameWidth = 235, unitWidth = 0;
    const double referenceWidth = 140;
    // Value columns share the space left but grow no wider than 130. With a reference and ten
    // columns, seven share 1160 − 235 − 140 = 785 and get about 112 each.
    const double valueWidth = std::min(130.0, (area.width() - nameWidth - unitWidth - (m_reference ? referenceWidth : 0)) /
                                                  std::max<double>(1, static_cast<double>(header.size()) - 2 - (m_reference ? 1 : 0)));
    std::vector<double> left{area.left(), area.left() + nameWidth};
    // A left edge is the previous edge plus the width of the previous column, hence the look at
    // header[c - 1]. The unit's zero width puts columns 1 and 2 at the same place.
    for (std::size_t c = 2; c < header.size(); ++c)
        left.push_back(left.back() + (c == 2 ? unitWidth : header[c - 1] == "reference" ? referenceWidth : valueWidth));
    const double tableRight = left.back() + (header.back() == "reference" ? referenceWidth : valueWidth);
    auto cellRect = [&](std::size_t c, double y) {
        const double right = c + 1 < left.size() ? left[c + 1] : tableRight;
        return QRectF(left[c] + 6, y, right - left[c] - 12, rowHeight);
    };
    // The earlier session's and the change's columns are headed by their side under a group title.
    auto groupOf = [](const std::string& column) {
        // "earlier L" belongs to the group "earlier"; "L" and "reference" have no space and so no
        // group, which the empty text stands for.
        const std::size_t space = column.find(' ');
        return space == std::string::npos ? std::string() : column.substr(0, space);
    };
    auto sideOf = [&](const std::string& column) { return groupOf(column).empty() ? column : column.substr(column.find(' ') + 1); };
    if (m_earlier) {
        painter.setFont(PageFont(12, true));
        // A title is drawn once per run of neighbouring columns with the same group, at the run's
        // first column and centred over all of it. This relies on the columns of a group standing
        // side by side.
        for (std::size_t c = 2; c < header.size(); ++c) {
            const std::string group = groupOf(header[c]);
            if (group.empty() || groupOf(header[c - 1]) == group)
                continue;
            std::size_t end = c;
            while (end + 1 < header.size() && groupOf(header[end + 1]) == group)
                ++end;
            const double right = end + 1 < left.size() ? left[end + 1] : tableRight;
            // Any group other than "earlier" gets the title of the change, so a new kind of group
            // needs its own case here.
            painter.drawText(QRectF(left[c], area.top() + 4, right - left[c], 22), Qt::AlignHCenter | Qt::AlignBottom,
                             QString::fromStdString(group == "earlier" ? "earlier session" : "change from it"));
        }
    }
    double y = area.top() + 28;
    for (std::size_t r = 0; r < table.size(); ++r) {
        painter.setFont(PageFont(12, r == 0));
        // Shades rows 2, 4 and so on, before the cells are drawn, or the fill would cover their
        // text.
        if (r > 0 && r % 2 == 0)
            painter.fillRect(QRectF(area.left(), y, tableRight - area.left(), rowHeight), QColor(244, 244, 244));
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            if (c == 1)
                continue;
            const std::string column = sideOf(header[c]);
            QColor colour = Qt::black;
            // Only headings take the side's colour; the values under them stay black.
            if (r == 0 && (column == "L" || column == "R"))
                colour = SideColour(column == "L" ? cycles::Side::Left : cycles::Side::Right);
            painter.setPen(colour);
            painter.drawText(cellRect(c, y), (c < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             QString::fromStdString(r == 0 ? column : c == 0 ? cycles::ParameterCaption(table[r][0], table[r][1]) : table[r][c]));
        }
        y += rowHeight;
        if (r == 0) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(QPointF(area.left(), y), QPointF(tableRight, y));
        }
    }
    painter.setPen(QPen(Qt::black, 1));
    // From here y is the foot of the table, which the lines between the groups need, so it must
    // not move on until they are drawn.
    painter.drawLine(QPointF(area.left(), y), QPointF(tableRight, y));
    // The groups of columns apart: today, the reference, the earlier session, the change.
    for (std::size_t c = 3; c < header.size(); ++c)
        if (header[c] == "reference" || header[c].rfind("earlier ", 0) == 0 || header[c].rfind("change ", 0) == 0)
            if (groupOf(header[c]) != groupOf(header[c - 1]) || header[c] == "reference")
                painter.drawLine(QPointF(left[c], area.top() + 28), QPointF(left[c], y));
    painter.setFont(PageFont(12));
    y += 6;
    for (const std::string& note : cycles::ReportNotes(m_summary, m_reference, m_earlier, m_lost)) {
        const QRectF box(area.left(), y, area.width(), area.bottom() - y);
        // Measured with the same font, box and flags as the drawing below, so that y moves down by
        // the real height of a wrapped note. Different flags would make the notes overlap or drift
        // apart.
        const QRectF used = painter.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(note));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(note));
        y += used.height() + 2;
    }
}

} // namespace analyser
