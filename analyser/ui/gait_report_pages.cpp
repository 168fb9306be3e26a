// The report's movement analysis profile and its pages of cycles.
#include "analyser/ui/gait_report_painter.h"

#include "analyser/model/gait/gait_report_table.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace analyser {
namespace {

QFont Font(double pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    return font;
}

constexpr double kRowHeight = 17;
constexpr double kCycleTableTop = 70;

// Indexed by the same g as ProfileParameterNames(), so it needs kAngleCount + 1 entries, with GPS
// last.
const char* const kGroupNames[] = {"Hip", "Knee", "Ankle", "GPS"};

} // namespace

// The groups share one axis that starts at zero. Each has a slot per entry of today's summary and
// a last one for the reference. Values are looked up by side and parameter name, and a missing one
// leaves its slot empty instead of moving its neighbours.
void CGaitReportPainter::PaintProfile(QPainter& painter, const QRectF& area) const
{
    painter.setFont(Font(16, true));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 26), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Gait profile score"));
    const QRectF plot(area.left() + 45, area.top() + 34, area.width() - 55, area.height() - 84);
    painter.setFont(Font(12));
    // The own scores come from the reference, so without one the panel keeps its title and frame
    // and explains how to get a score.
    if (!m_reference) {
        painter.drawRect(plot);
        painter.drawText(plot.adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("No reference:\nno band and no score.\n\nGive a reference folder:\n"
                                        "\"Reference...\" in the window,\n--reference DIR on the command line."));
        return;
    }
    const auto& names = cycles::ProfileParameterNames();
    const cycles::ProfileScore own = m_reference->OwnScore();
    // Per group: today's side bars, then the reference's own score.
    double top = 1;
    // The axis must reach the highest value of today, of the earlier session and of the reference
    // itself. Starting from 1 keeps the height above zero, which Y divides by.
    for (int g = 0; g <= cycles::kAngleCount; ++g) {
        top = std::max(top, cycles::ProfileValue(own, g).value_or(0));
        for (const std::vector<cycles::GaitParameter>* list : {&m_summary.parameters, m_earlier ? &m_earlier->parameters : nullptr})
            for (const cycles::GaitParameter& p : list ? *list : std::vector<cycles::GaitParameter>())
                if (p.name == names[g] && p.value)
                    top = std::max(top, *p.value);
    }
    // A tenth of headroom, then up to a whole step: a highest value of 7.3 takes step 2, 8.03 / 2
    // rounds up to 5 steps and the axis ends at 10.
    const double step = top <= 5 ? 1 : top <= 10 ? 2 : top <= 25 ? 5 : 10;
    top = std::ceil(top * 1.1 / step) * step;
    auto Y = [&](double degrees) { return plot.bottom() - plot.height() * degrees / top; };
    for (double t = 0; t <= top + 1e-9; t += step) {
        painter.setPen(QPen(QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(plot.left(), Y(t)), QPointF(plot.right(), Y(t)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left() - 42, Y(t) - 8, 36, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(t));
    }
    painter.save();
    painter.translate(area.left() + 8, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, QStringLiteral("RMS [deg]"));
    painter.restore();

    const double groupWidth = plot.width() / (cycles::kAngleCount + 1);
    // The slot beyond today's sides is the reference's. In a plot 195 wide with four groups, two
    // sides give 48.75 per group and (48.75 − 12) / 3 = 12.25 per slot, of which 2 stay free as a
    // gap.
    const int bars = static_cast<int>(m_summary.cycles.size()) + 1;
    const double barWidth = (groupWidth - 12) / bars;
    for (int g = 0; g <= cycles::kAngleCount; ++g) {
        const double x0 = plot.left() + g * groupWidth + 6;
        for (std::size_t b = 0; b < m_summary.cycles.size(); ++b) {
            const cycles::Side side = m_summary.cycles[b].side;
            const QRectF slot(x0 + b * barWidth, plot.top(), barWidth - 2, plot.height());
            if (const auto value = cycles::ParameterValue(m_summary.parameters, cycles::SideCode(side), names[g])) {
                const QRectF bar(slot.left(), Y(*value), slot.width(), plot.bottom() - Y(*value));
                // White goes first because the cross-hatched brush of the right side leaves gaps,
                // through which the grid lines would show.
                painter.fillRect(bar, Qt::white);
                painter.fillRect(bar, SideBrush(side, false));
                painter.setPen(QPen(SideColour(side), 1.2));
                painter.drawRect(bar);
            }
            // Drawn after the bar and a little wider, so the earlier value stays visible even
            // where it lies inside the bar. It appears even if today's value is missing.
            if (m_earlier)
                if (const auto before = cycles::ParameterValue(m_earlier->parameters, cycles::SideCode(side), names[g])) {
                    QPen pen(Qt::black, 2, Qt::DashLine);
                    painter.setPen(pen);
                    painter.drawLine(QPointF(slot.left() - 2, Y(*before)), QPointF(slot.right() + 2, Y(*before)));
                }
        }
        if (const auto value = cycles::ProfileValue(own, g)) {
            const QRectF bar(x0 + (bars - 1) * barWidth, Y(*value), barWidth - 2, plot.bottom() - Y(*value));
            painter.fillRect(bar, ReferenceGrey());
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(bar);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x0 - 6, plot.bottom() + 4, groupWidth, 16), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromLatin1(kGroupNames[g]));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(plot);
    painter.setFont(Font(11));
    QString key = QStringLiteral("bars: L plain, R cross-hatched, reference's own grey");
    if (m_earlier)
        key += QStringLiteral("; dashed: earlier");
    painter.drawText(QRectF(area.left(), plot.bottom() + 22, area.width(), 30), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, key);
}

int CGaitReportPainter::CycleRowsPerPage() const
{
    // The 40 stays free at the foot, and the 1 taken off is the header row. A page 900 high would
    // give 790 / 17 = 46 whole rows, so 45 cycles. PageCount divides by this, so it must stay
    // above zero.
    return static_cast<int>((kPageSize.height() - kCycleTableTop - 40) / kRowHeight) - 1;
}

// Page 0 is painted elsewhere, so page 1 shows the first cycles. m_cycles must be set, which
// PageCount requires before it reports more than one page.
void CGaitReportPainter::PaintCyclePage(QPainter& painter, int page) const
{
    // Only this page's rows: the header, then the cycles first … last − 1.
    const int perPage = CycleRowsPerPage();
    // With 45 rows a page and 60 cycles, page 2 takes indices 45 to 59. The clamps turn a page
    // beyond the end, or a session without cycles, into an empty range.
    const int first = std::min(static_cast<int>(m_cycles->size()), (page - 1) * perPage);
    const int last = std::min(static_cast<int>(m_cycles->size()), first + perPage);
    const cycles::TextTable table =
        cycles::CycleListTable(std::vector<cycles::SessionCycle>(m_cycles->begin() + first, m_cycles->begin() + last));
    painter.setPen(Qt::black);
    painter.setFont(Font(20, true));
    painter.drawText(QRectF(20, 8, kPageSize.width() - 40, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Gait cycles: every cycle of the session"));
    painter.setFont(Font(12));
    painter.drawText(QRectF(20, 8, kPageSize.width() - 40, 30), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("page %1 of %2").arg(page + 1).arg(PageCount()));
    int kept = 0;
    for (const cycles::SessionCycle& c : *m_cycles)
        kept += !c.excluded;
    painter.drawText(QRectF(20, 38, kPageSize.width() - 40, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 cycles from %2 %3, %4 in the means, %5 left out by hand")
                         .arg(m_cycles->size())
                         .arg(m_passes)
                         .arg(m_passes == 1 ? QStringLiteral("pass") : QStringLiteral("passes"))
                         .arg(kept)
                         .arg(static_cast<int>(m_cycles->size()) - kept));
    // One width per column of CycleListTable: a further column there needs a further entry here,
    // since row() indexes this by cell.
    const double widths[] = {400, 50, 60, 100, 100, 90, 100};
    double y = kCycleTableTop;
    const QFont header = Font(12, true), body = Font(12);
    auto row = [&](std::size_t r) {
        // The text of the last cell decides, so it must match what CycleListTable writes for an
        // excluded cycle.
        const bool excluded = r > 0 && table[r].back() == "left out";
        painter.setPen(excluded ? QColor(110, 110, 110) : QColor(Qt::black));
        // Cells drawn from a point, without a layout box each: a session of many passes has
        // hundreds of rows.
        double x = 20;
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            const QString cell = QString::fromStdString(table[r][c]);
            // The point is the text's baseline, 4 above the foot of the row. Paths are cut to
            // their file names, but the header cell is left whole.
            painter.drawText(QPointF(x + 4, y + kRowHeight - 4), c == 0 && r > 0 ? QFileInfo(cell).fileName() : cell);
            x += widths[c];
        }
        // A cycle left out is struck through, which grey print keeps.
        if (excluded) {
            painter.setPen(QPen(QColor(110, 110, 110), 1));
            // x has passed the last column here; stepping back by its width keeps the words "left
            // out" clear of the line.
            painter.drawLine(QPointF(20, y + kRowHeight / 2), QPointF(x - widths[6], y + kRowHeight / 2));
        }
        y += kRowHeight;
        if (r == 0) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(QPointF(20, y), QPointF(x, y));
        }
    };
    painter.setFont(header);
    row(0);
    painter.setFont(body);
    for (std::size_t r = 1; r < table.size(); ++r)
        row(r);
}

} // namespace analyser
