#pragma once

#include "analyser/model/drawing_surface.h"
#include "analyser/model/graph_panel.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace analyser {

class AxisMap;

/// The six view ranges, addressed by index in this order.
enum RangeIndex { kValueMin = 0, kValueMax, kTimeMin, kTimeMax, kUrMin, kUrMax };
using Ranges = std::array<double, 6>;

/// One gait as one graph shows it: one coordinate axis of the ten joint slots, the four
/// angular-velocity (UR) curves of that axis's plane, the view ranges, frame rate, name and
/// the graph that draws it. Records are values; the graph is referenced, not owned.
class GaitRecord {
public:
    /// `framesPerSecond` must be positive (std::invalid_argument otherwise): every time and
    /// every velocity divides by it.
    GaitRecord(const GraphPanel* graph, std::string name, int framesPerSecond);

    // Samples; a slot outside 0–9 or a curve outside 0–3 is ignored on adding and reads as 0
    // or as an empty array. A frame or index at or past the count throws std::out_of_range.
    void AddJointSample(int slot, double value);
    void AddUrSample(int curve, double value);
    double JointSample(int slot, std::size_t frame) const;
    double UrSample(int curve, std::size_t index) const;
    std::size_t JointSampleCount(int slot) const;
    std::size_t UrSampleCount(int curve) const;
    /// The record's frame count: the sample count of the right toes slot.
    std::size_t FrameCount() const { return JointSampleCount(9); }

    /// Range value i in the order of RangeIndex; i outside 0–5 throws std::out_of_range.
    double GetRange(int i) const;
    void SetRange(int i, double value);
    const Ranges& GetRanges() const { return m_ranges; }
    void SetRanges(const Ranges& ranges) { m_ranges = ranges; }

    const std::string& name() const { return m_name; }
    int FramesPerSecond() const { return m_framesPerSecond; }
    const GraphPanel* Graph() const { return m_graph; }
    /// Lab files in metres; joint-track files are pixels.
    bool InMetres() const { return m_inMetres; }
    void SetInMetres(bool metres) { m_inMetres = metres; }

    // Extremes: −1 for an empty array or a slot or curve out of range.
    double JointMax(int slot) const;
    double JointMin(int slot) const;
    double UrMax(int curve) const;
    double UrMin(int curve) const;

    /// valueMin/valueMax over the graph's visible joint slots (slot 0 when none is visible).
    void AutoRangeJoints();
    /// urMin/urMax over the graph's visible UR curves (curve 0 when none is visible).
    void AutoRangeUr();
    /// All six ranges: automatic value and UR ranges, time from 0 to the last frame.
    void ResetRanges();

    // Value ↔ pixel mappings of the graph's plot rectangle. A mapping without a span gives the
    // axis row (rows) or the left edge (columns). The record must have a graph.
    int XOfTime(double t) const;
    int YOfValue(double v) const;
    int YOfUr(double u) const;
    double TimeAtX(int x) const;
    double ValueAtY(int y) const;
    double UrAtY(int y) const;

    /// The visible curves in the style of list position `penStyle` (0 solid, 1 dashed, 2 dotted,
    /// 3 dash-dot); a segment is drawn only when both its ends hit the graph.
    void DrawCurves(DrawingSurface& surface, int penStyle) const;
    /// The same for the curves `from` to `to` − 1 only, in drawing order: joint slots 0–9, then
    /// UR curves as 10–13. Drawing 0…k and then k…14 draws what DrawCurves draws.
    void DrawCurves(DrawingSurface& surface, int penStyle, int from, int to) const;
    /// The graph's legend: every visible curve's text in its colour on its fixed line.
    void DrawLegend(DrawingSurface& surface) const;
    /// "t: …s\n<axisName>: …px\nur: …°/s" for the graph pixel (x, y).
    std::string FormatReadout(int x, int y, const std::string& axisName) const;

private:
    const GraphPanel& RequireGraph() const;
    void DrawCurve(DrawingSurface& surface, const Pen& pen, std::span<const int> columns,
                   std::span<const double> samples, const AxisMap& valueAxis) const;

    std::array<std::vector<double>, kJointSlots> m_jointSamples;
    std::array<std::vector<double>, kUrCurves> m_urSamples;
    Ranges m_ranges{};
    std::string m_name;
    int m_framesPerSecond;
    const GraphPanel* m_graph;
    bool m_inMetres = false;
};

} // namespace analyser
