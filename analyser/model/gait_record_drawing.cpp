// The record's mappings onto its graph's plot rectangle, its curves, legend and read-out.
#include "analyser/model/gait_record.h"

#include "analyser/model/curve_path.h"

#include "common/format_fixed.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

namespace analyser {

// One axis of a mapping: start + trunc((v − low) / (high − low) × (end − start)), or
// `fallback` when the mapping has no span. Far-away values are clamped so the conversion to
// int stays defined; they lie outside any graph anyway. Built once per curve, applied per point.
class AxisMap {
public:
    AxisMap(double low, double high, int start, int end, int fallback)
        : m_low(low), m_span(high - low), m_start(start), m_pixels(end - start), m_fallback(fallback),
          m_mappable(end != start && high != low)
    {
    }

    int operator()(double v) const
    {
        if (!m_mappable)
            return m_fallback;
        const double pixels = (v - m_low) / m_span * m_pixels;
        if (std::isnan(pixels))
            return m_fallback;
        return m_start + static_cast<int>(std::clamp(pixels, -1e9, 1e9));
    }

private:
    double m_low, m_span;
    int m_start;
    double m_pixels;
    int m_fallback;
    bool m_mappable;
};

namespace {

AxisMap TimeAxis(const Ranges& r, const GraphPanel& g) { return {r[kTimeMin], r[kTimeMax], g.Left(), g.Right(), g.Left()}; }
AxisMap ValueAxis(const Ranges& r, const GraphPanel& g) { return {r[kValueMin], r[kValueMax], g.Top(), g.Bottom(), g.AxisRow()}; }
AxisMap UrAxis(const Ranges& r, const GraphPanel& g) { return {r[kUrMin], r[kUrMax], g.Top(), g.Bottom(), g.AxisRow()}; }

double PixelToValue(int pixel, int start, int end, double low, double high)
{
    return static_cast<double>(pixel - start) / (end - start) * (high - low) + low;
}


// values[i] = valueOf(i) for a valueOf that never turns back (rounding keeps the time axis
// monotone), so the points between two of the same value share it: a stretch whose ends agree
// is filled at once, the others halved. A long recording has many frames to a column.
template <typename ValueOf>
void FillMonotone(std::span<int> values, const ValueOf& valueOf)
{
    const auto fill = [&](auto& self, std::size_t a, std::size_t b, int va, int vb) -> void {
        if (va == vb || b - a <= 1) {
            std::fill(values.begin() + static_cast<std::ptrdiff_t>(a), values.begin() + static_cast<std::ptrdiff_t>(b), va);
            values[b] = vb;
            return;
        }
        const std::size_t m = a + (b - a) / 2;
        const int vm = valueOf(m);
        self(self, a, m, va, vm);
        self(self, m, b, vm, vb);
    };
    const std::size_t last = values.size() - 1;
    fill(fill, 0, last, valueOf(0), valueOf(last));
}

} // namespace

const GraphPanel& GaitRecord::RequireGraph() const
{
    if (!m_graph)
        throw std::logic_error("gait record " + m_name + " has no graph");
    return *m_graph;
}

int GaitRecord::XOfTime(double t) const { return TimeAxis(m_ranges, RequireGraph())(t); }
int GaitRecord::YOfValue(double v) const { return ValueAxis(m_ranges, RequireGraph())(v); }
int GaitRecord::YOfUr(double u) const { return UrAxis(m_ranges, RequireGraph())(u); }

double GaitRecord::TimeAtX(int x) const
{
    const GraphPanel& g = RequireGraph();
    return PixelToValue(x, g.Left(), g.Right(), m_ranges[kTimeMin], m_ranges[kTimeMax]);
}

double GaitRecord::ValueAtY(int y) const
{
    const GraphPanel& g = RequireGraph();
    return PixelToValue(y, g.Top(), g.Bottom(), m_ranges[kValueMin], m_ranges[kValueMax]);
}

double GaitRecord::UrAtY(int y) const
{
    const GraphPanel& g = RequireGraph();
    return PixelToValue(y, g.Top(), g.Bottom(), m_ranges[kUrMin], m_ranges[kUrMax]);
}

// Point i of the curve lies in column columns[i].
void GaitRecord::DrawCurve(DrawingSurface& surface, const Pen& pen, std::span<const int> columns,
                           std::span<const double> samples, const AxisMap& valueAxis) const
{
    const GraphPanel& g = *m_graph;
    // Rows first, in a loop of their own that keeps the divider busy.
    std::vector<int> rows(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        rows[i] = valueAxis(samples[i]);
    // A column whose points all hit goes in as one; the others point by point.
    CurvePath path(surface, pen);
    for (std::size_t i = 0, end = 0; i < rows.size(); i = end) {
        const int x = columns[i];
        int low = rows[i], high = rows[i];
        for (end = i + 1; end < rows.size() && columns[end] == x; ++end) {
            low = std::min(low, rows[end]);
            high = std::max(high, rows[end]);
        }
        if (g.HitTest(x, low) && g.HitTest(x, high)) {
            path.AddColumn(x, std::span(rows).subspan(i, end - i), low, high);
            continue;
        }
        for (std::size_t k = i; k < end; ++k)
            path.Add({x, rows[k]}, g.HitTest(x, rows[k]));
    }
}

void GaitRecord::DrawCurves(DrawingSurface& surface, int penStyle) const
{
    DrawCurves(surface, penStyle, 0, kJointSlots + kUrCurves);
}

void GaitRecord::DrawCurves(DrawingSurface& surface, int penStyle, int from, int to) const
{
    const GraphPanel& g = RequireGraph();
    const PenStyle style = StyleOfPosition(penStyle);
    const AxisMap timeAxis = TimeAxis(m_ranges, g);
    const double fps = m_framesPerSecond;
    // The columns of the frames, and of the halfway points the angular velocities are drawn
    // at, are shared by all curves of their kind.
    const auto fillColumns = [&](std::vector<int>& columns, std::size_t count, double offset) {
        const std::size_t done = std::min(columns.size(), count);
        columns.resize(std::max(columns.size(), count));
        if (done < count)
            FillMonotone(std::span(columns).subspan(done, count - done),
                         [&](std::size_t i) { return timeAxis((static_cast<double>(done + i) + offset) / fps); });
    };
    std::vector<int> frameColumns, halfwayColumns;
    for (int s = std::max(from, 0); s < std::min(to, kJointSlots); ++s) {
        if (!g.JointVisible(s))
            continue;
        const std::vector<double>& samples = m_jointSamples[static_cast<std::size_t>(s)];
        fillColumns(frameColumns, samples.size(), 0);
        DrawCurve(surface, Pen{style, g.GetColour(s)}, frameColumns, samples, ValueAxis(m_ranges, g));
    }
    for (int k = std::max(from - kJointSlots, 0); k < std::min(to - kJointSlots, kUrCurves); ++k) {
        if (!g.UrVisible(k))
            continue;
        const std::vector<double>& samples = m_urSamples[static_cast<std::size_t>(k)];
        fillColumns(halfwayColumns, samples.size(), 0.5);
        DrawCurve(surface, Pen{style, g.GetColour(UrCurveIndex(k))}, halfwayColumns, samples, UrAxis(m_ranges, g));
    }
}

void GaitRecord::DrawLegend(DrawingSurface& surface) const
{
    const GraphPanel& g = RequireGraph();
    const Rgb background = g.GetColour(GraphPanel::kWhite);
    const int step = (g.Bottom() - g.Top()) / kGraphCurves;
    const auto line = [&](int i) { surface.Text({5, g.Top() + step * i}, g.LegendText(i), g.GetColour(i), background); };
    for (int s = 0; s < kJointSlots; ++s)
        if (g.JointVisible(s))
            line(s);
    for (int k = 0; k < kUrCurves; ++k)
        if (g.UrVisible(k))
            line(UrCurveIndex(k));
}

std::string GaitRecord::FormatReadout(int x, int y, const std::string& axisName) const
{
    return "t: " + common::FormatFixed(TimeAtX(x), 3) + "s\n" + axisName + ": " + common::FormatFixed(ValueAtY(y), 1)
         + "px\nur: " + common::FormatFixed(UrAtY(y), 0) + "\u00b0/s";
}

} // namespace analyser
