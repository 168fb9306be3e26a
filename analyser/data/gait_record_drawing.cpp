// The record's mappings onto its graph's plot rectangle, its curves, legend and read-out.
#include "analyser/data/gait_record.h"

#include "analyser/data/number_format.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace analyser {
namespace {

// offset + trunc(fraction × span); a fraction that cannot be mapped gives `fallback`. Far-away
// values are clamped so the conversion to int stays defined; they lie outside any graph anyway.
int MapToPixel(double offsetFrom, double low, double high, int start, int end, int fallback)
{
    // An empty pixel span or an empty value range has no scale, and the division below would be by
    // zero for the latter.
    if (end == start || high == low)
        return fallback;
    // With low 0, high 10 and pixels 100 to 300, the value 5 gives 0.5 × 200 = 100 and so pixel
    // 200. Truncation goes towards zero, so a value less than one pixel before start still lands
    // on start.
    const double pixels = (offsetFrom - low) / (high - low) * (end - start);
    // std::clamp would let a NaN through, and converting that to int is undefined.
    if (std::isnan(pixels))
        return fallback;
    return start + static_cast<int>(std::clamp(pixels, -1e9, 1e9));
}

// Linear inverse of MapToPixel: with pixels 100 to 300 showing 0 to 10, pixel 150 gives 2.5.
// Pixels outside the span extrapolate. start and end must differ.
double PixelToValue(int pixel, int start, int end, double low, double high)
{
    return static_cast<double>(pixel - start) / (end - start) * (high - low) + low;
}

// Position 0 and positions above 3 are solid, so the first four gaits of a graph differ in dash
// pattern.
PenStyle StyleOfPosition(int position)
{
    switch (position) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    default: return PenStyle::Solid;
    }
}

} // namespace

// The loaders build their x record without a graph; asking it for a mapping throws here instead of
// dereferencing a null pointer.
const GraphPanel& GaitRecord::RequireGraph() const
{
    if (!m_graph)
        throw std::logic_error("gait record " + m_name + " has no graph");
    return *m_graph;
}

int GaitRecord::XOfTime(double t) const
{
    const GraphPanel& g = RequireGraph();
    return MapToPixel(t, m_ranges[kTimeMin], m_ranges[kTimeMax], g.Left(), g.Right(), g.Left());
}

// kValueMin maps to Top() and kValueMax to Bottom(). A value that cannot be mapped goes to the
// axis row.
int GaitRecord::YOfValue(double v) const
{
    const GraphPanel& g = RequireGraph();
    return MapToPixel(v, m_ranges[kValueMin], m_ranges[kValueMax], g.Top(), g.Bottom(), g.AxisRow());
}

// The ur curves share the plot rectangle with the joint curves but have a scale of their own, so
// one pixel row stands for two unrelated numbers.
int GaitRecord::YOfUr(double u) const
{
    const GraphPanel& g = RequireGraph();
    return MapToPixel(u, m_ranges[kUrMin], m_ranges[kUrMax], g.Top(), g.Bottom(), g.AxisRow());
}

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

// Consecutive points that both hit the graph are joined; every run of them becomes one
// polyline, and a point outside ends the run.
template <class Sample>
void GaitRecord::DrawCurve(DrawingSurface& surface, const Pen& pen, std::size_t count, Sample sample) const
{
    const GraphPanel& g = RequireGraph();
    std::vector<Point> run;
    // The cap limits the up-front allocation for a long recording; a longer run simply makes the
    // vector grow.
    run.reserve(std::min<std::size_t>(count, 4096));
    const auto flush = [&] {
        // A lone hit between two misses has no segment, so nothing is drawn for it.
        if (run.size() >= 2)
            surface.Polyline(run, pen);
        run.clear();
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Point p = sample(i);
        if (g.HitTest(p.x, p.y)) {
            run.push_back(p);
        } else {
            flush();
        }
    }
    // The last run has no miss after it to end it, so it is drawn here.
    flush();
}

void GaitRecord::DrawCurves(DrawingSurface& surface, int penStyle) const
{
    const GraphPanel& g = RequireGraph();
    const PenStyle style = StyleOfPosition(penStyle);
    const double fps = m_framesPerSecond;
    for (int s = 0; s < kJointSlots; ++s) {
        if (!g.JointVisible(s))
            continue;
        const auto& samples = m_jointSamples[static_cast<std::size_t>(s)];
        DrawCurve(surface, Pen{style, g.GetColour(s)}, samples.size(), [&](std::size_t f) {
            return Point{XOfTime(static_cast<double>(f) / fps), YOfValue(samples[f])};
        });
    }
    for (int k = 0; k < kUrCurves; ++k) {
        if (!g.UrVisible(k))
            continue;
        const auto& samples = m_urSamples[static_cast<std::size_t>(k)];
        // ur sample j comes from the change between frames j and j + 1, so it is drawn halfway
        // between them: at 50 frames per second, sample 0 lies at 0.01 s.
        DrawCurve(surface, Pen{style, g.GetColour(10 + k)}, samples.size(), [&](std::size_t j) {
            return Point{XOfTime((static_cast<double>(j) + 0.5) / fps), YOfUr(samples[j])};
        });
    }
}

void GaitRecord::DrawLegend(DrawingSurface& surface) const
{
    const GraphPanel& g = RequireGraph();
    const Colour background = g.GetColour(15);
    const int step = (g.Bottom() - g.Top()) / 14;
    // The row follows from the curve's number, not from how many are visible, so hiding a curve
    // leaves a gap and the others stay put. With a plot 280 pixels high the step is 20, and ur
    // curve 2 (row 12) sits 240 below the top.
    const auto line = [&](int i) { surface.Text({5, g.Top() + step * i}, g.LegendText(i), g.GetColour(i), background); };
    for (int s = 0; s < kJointSlots; ++s)
        if (g.JointVisible(s))
            line(s);
    for (int k = 0; k < kUrCurves; ++k)
        if (g.UrVisible(k))
            line(10 + k);
}

std::string GaitRecord::FormatReadout(int x, int y, const std::string& axisName) const
{
    // Both the value and the ur figure are read from the same row y, each on its own scale.
    return "t: " + FormatFixed(TimeAtX(x), 3) + "s\n" + axisName + ": " + FormatFixed(ValueAtY(y), 1)
         + "px\nur: " + FormatFixed(UrAtY(y), 0) + "\u00b0/s";
}

} // namespace analyser
