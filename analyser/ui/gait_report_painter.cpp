#include "analyser/ui/gait_report_painter.h"

#include "analyser/model/gait/gait_tables.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace analyser {
namespace {

constexpr double kMargin = 20;
const QRectF kEventsArea(kMargin + 60, 400, 1200 - 2 * kMargin - 80, 150);
const QRectF kTableArea(kMargin, 590, 1200 - 2 * kMargin, 260);

const char* const kAngleTitles[] = {"Hip flexion", "Knee flexion", "Ankle dorsiflexion"};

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
    const double raw = (hi - lo) / count;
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
    for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9; t += step)
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0 : t);
    return ticks;
}

QString TickText(double value) { return QString::number(value, 'g', 6); }

} // namespace

QColor SideColour(cycles::Side side) { return side == cycles::Side::Left ? QColor(200, 30, 30) : QColor(20, 70, 200); }

CGaitReportPainter::CGaitReportPainter(const cycles::GaitAnalysis& analysis, const cycles::GaitSummary& summary)
    : m_analysis(analysis), m_summary(summary)
{
}

int CGaitReportPainter::FrameCount() const
{
    int frames = 1;
    for (const cycles::LegAnalysis& leg : m_analysis.legs)
        frames = std::max(frames, static_cast<int>(leg.angles.size()));
    return frames;
}

double CGaitReportPainter::EventX(double frame) const
{
    return kEventsArea.left() + kEventsArea.width() * frame / std::max(1, FrameCount() - 1);
}

QRectF CGaitReportPainter::EventLane(int leg) const
{
    const double lane = (kEventsArea.height() - 30) / 2;
    return {kEventsArea.left(), kEventsArea.top() + 10 + leg * lane, kEventsArea.width(), lane};
}

QTransform CGaitReportPainter::PageToTarget(const QRectF& target)
{
    const double scale = std::min(target.width() / kPageSize.width(), target.height() / kPageSize.height());
    const QPointF origin = target.center() - QPointF(kPageSize.width(), kPageSize.height()) * scale / 2;
    return QTransform::fromTranslate(origin.x(), origin.y()).scale(scale, scale);
}

double CGaitReportPainter::FrameAtX(double x) const
{
    return (x - kEventsArea.left()) / kEventsArea.width() * std::max(1, FrameCount() - 1);
}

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
            for (std::size_t i = 0; i < frames.size(); ++i)
                if (const double d = std::abs(EventX(frames[i]) - page.x()); d <= best) {
                    best = d;
                    nearest = EventMark{l, heelStrike, i};
                }
        }
    }
    return nearest;
}

void CGaitReportPainter::Paint(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setTransform(PageToTarget(target), true);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), kPageSize), Qt::white);

    painter.setPen(Qt::black);
    painter.setFont(PageFont(20, true));
    QString title = QStringLiteral("Gait cycles");
    for (const cycles::LegAnalysis& leg : m_analysis.legs)
        title += QStringLiteral("   %1: %2").arg(cycles::SideCode(leg.side), QFileInfo(QString::fromStdString(leg.source)).fileName());
    painter.drawText(QRectF(kMargin, 8, kPageSize.width() - 2 * kMargin, 30), Qt::AlignLeft | Qt::AlignVCenter, title);
    PaintLegend(painter, QPointF(kPageSize.width() - kMargin - 420, 16));

    const double plotWidth = (kPageSize.width() - 2 * kMargin) / 3;
    for (int a = 0; a < cycles::kAngleCount; ++a)
        PaintCyclePlot(painter, QRectF(kMargin + a * plotWidth, 50, plotWidth, 320), a);
    PaintEvents(painter, kEventsArea);
    PaintTable(painter, kTableArea);
    painter.restore();
}

void CGaitReportPainter::PaintCyclePlot(QPainter& painter, const QRectF& area, int angle) const
{
    const QRectF plot(area.left() + 55, area.top() + 30, area.width() - 75, area.height() - 80);
    double lo = 1e300, hi = -1e300;
    for (const cycles::CycleStatistics& c : m_summary.cycles)
        for (int p = 0; c.cycles[angle] > 0 && p < cycles::kCyclePoints; ++p) {
            lo = std::min(lo, c.mean[angle][p] - c.sd[angle][p]);
            hi = std::max(hi, c.mean[angle][p] + c.sd[angle][p]);
        }
    if (lo > hi) {
        lo = -10;
        hi = 10;
    }
    const double pad = std::max(2.0, (hi - lo) * 0.08);
    std::vector<double> yTicks = Ticks(lo - pad, hi + pad, 5);
    lo = std::min(lo - pad, yTicks.front());
    hi = std::max(hi + pad, yTicks.back());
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
    painter.setClipRect(plot);
    for (std::size_t l = 0; l < m_summary.cycles.size(); ++l) {
        const cycles::CycleStatistics& c = m_summary.cycles[l];
        if (c.cycles[angle] == 0)
            continue;
        const QColor colour = SideColour(m_analysis.legs[l].side);
        QPainterPath band, mean;
        for (int p = 0; p < cycles::kCyclePoints; ++p) {
            const QPointF point(X(p), Y(c.mean[angle][p] + c.sd[angle][p]));
            p == 0 ? band.moveTo(point) : band.lineTo(point);
            const QPointF centre(X(p), Y(c.mean[angle][p]));
            p == 0 ? mean.moveTo(centre) : mean.lineTo(centre);
        }
        for (int p = cycles::kCyclePoints - 1; p >= 0; --p)
            band.lineTo(X(p), Y(c.mean[angle][p] - c.sd[angle][p]));
        band.closeSubpath();
        QColor fill = colour;
        fill.setAlpha(60);
        painter.fillPath(band, fill);
        painter.strokePath(mean, QPen(colour, 2));
    }
    painter.restore();

}

void CGaitReportPainter::PaintLegend(QPainter& painter, QPointF at) const
{
    painter.setFont(PageFont(13));
    for (std::size_t l = 0; l < m_summary.cycles.size(); ++l) {
        const QColor colour = SideColour(m_analysis.legs[l].side);
        const QRectF swatch(at.x() + l * 210, at.y() + 2, 24, 12);
        QColor fill = colour;
        fill.setAlpha(60);
        painter.fillRect(swatch, fill);
        painter.setPen(QPen(colour, 2));
        painter.drawLine(QPointF(swatch.left(), swatch.center().y()), QPointF(swatch.right(), swatch.center().y()));
        painter.setPen(Qt::black);
        const int cycles = *std::max_element(m_summary.cycles[l].cycles.begin(), m_summary.cycles[l].cycles.end());
        painter.drawText(QRectF(swatch.right() + 6, at.y() - 2, 180, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 mean ± SD, %2 cycles").arg(cycles::SideCode(m_analysis.legs[l].side)).arg(cycles));
    }
}

void CGaitReportPainter::PaintEvents(QPainter& painter, const QRectF& area) const
{
    painter.setFont(PageFont(16, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top() - 28, area.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Gait events"));
    painter.setFont(PageFont(12));
    const double seconds = (FrameCount() - 1) / m_analysis.framesPerSecond;
    const QRectF axis(area.left(), area.top() + 10, area.width(), area.height() - 30);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(axis);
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
        painter.setBrush(Qt::white);
        for (int f : leg.events.toeOffs)
            painter.drawEllipse(QPointF(EventX(f), lane.center().y()), 5, 5);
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

void CGaitReportPainter::PaintTable(QPainter& painter, const QRectF& area) const
{
    painter.setFont(PageFont(16, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Spatio-temporal parameters"));
    std::vector<std::string> sides;
    for (const cycles::GaitParameter& p : m_summary.parameters)
        if (std::find(sides.begin(), sides.end(), p.side) == sides.end())
            sides.push_back(p.side);
    const double rowHeight = 22, nameWidth = 220, unitWidth = 110;
    const double valueWidth = 140;
    double y = area.top() + 30;
    painter.setFont(PageFont(13, true));
    painter.drawText(QRectF(area.left() + 6, y, nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("parameter"));
    painter.drawText(QRectF(area.left() + nameWidth, y, unitWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("unit"));
    for (std::size_t s = 0; s < sides.size(); ++s) {
        const QRectF cell(area.left() + nameWidth + unitWidth + s * valueWidth, y, valueWidth - 10, rowHeight);
        painter.setPen(sides[s] == "L" ? SideColour(cycles::Side::Left) : sides[s] == "R" ? SideColour(cycles::Side::Right) : Qt::black);
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(sides[s]));
    }
    painter.setPen(QPen(Qt::black, 1));
    const double tableRight = area.left() + nameWidth + unitWidth + sides.size() * valueWidth;
    painter.drawLine(QPointF(area.left(), y + rowHeight), QPointF(tableRight, y + rowHeight));
    painter.setFont(PageFont(13));
    for (const std::string& name : cycles::GaitParameterNames()) {
        y += rowHeight;
        std::string unit;
        for (std::size_t s = 0; s < sides.size(); ++s)
            for (const cycles::GaitParameter& p : m_summary.parameters)
                if (p.side == sides[s] && p.name == name) {
                    unit = p.unit;
                    painter.drawText(QRectF(area.left() + nameWidth + unitWidth + s * valueWidth, y, valueWidth - 10, rowHeight),
                                     Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(cycles::ParameterText(p)));
                }
        painter.drawText(QRectF(area.left() + 6, y, nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(name));
        painter.drawText(QRectF(area.left() + nameWidth, y, unitWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(unit));
    }
    painter.drawLine(QPointF(area.left(), y + rowHeight), QPointF(tableRight, y + rowHeight));
}

} // namespace analyser
