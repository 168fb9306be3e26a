#pragma once

#include "analyser/model/drawing_surface.h"

#include <array>
#include <string>

namespace analyser {

inline constexpr int kJointSlots = 10;
inline constexpr int kUrCurves = 4;
/// Curves of one graph by index (colours, legend lines, visibility flags): joint slots 0–9,
/// then the UR curves.
inline constexpr int kGraphCurves = kJointSlots + kUrCurves;
inline constexpr int UrCurveIndex(int curve) { return kJointSlots + curve; }

/// One graph of the graph area: which curves it shows, its plot rectangle, texts, colours and
/// legend texts.
class GraphPanel {
public:
    /// The upper graph ("profile view") and the lower one ("top view"), as the main window sets
    /// them up; all curves hidden until the visibility setting is applied.
    static GraphPanel Upper();
    static GraphPanel Lower();

    GraphPanel(int top, int bottom, int left, int right, int axisRow);

    // Visibility flags; a slot or curve outside its range throws std::out_of_range.
    void SetJointVisible(int slot, bool on);
    void SetUrVisible(int curve, bool on);
    void ToggleJointVisible(int slot);
    void ToggleUrVisible(int curve);
    bool JointVisible(int slot) const;
    bool UrVisible(int curve) const;

    /// i = 0 top, 1 bottom, 2 left, 3 right, 4 axisRow.
    int Geometry(int i) const;
    int Top() const { return m_top; }
    int Bottom() const { return m_bottom; }
    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int AxisRow() const { return m_axisRow; }

    /// How far beyond the plot rectangle a curve point still hits the graph.
    static constexpr int kHitMargin = 10;

    /// The plot rectangle grown by kHitMargin pixels on every side, edges included.
    bool HitTest(int x, int y) const
    {
        return x >= m_left - kHitMargin && x <= m_right + kHitMargin && y >= m_top - kHitMargin
            && y <= m_bottom + kHitMargin;
    }

    /// The colours after the curves' own.
    static constexpr int kBlack = kGraphCurves, kWhite = kGraphCurves + 1;
    /// A curve's colour (0 … kGraphCurves − 1), kBlack or kWhite.
    Rgb GetColour(int i) const;
    /// 0–9 joint slots, 10–13 UR curves.
    const std::string& LegendText(int i) const;

    void SetTexts(std::string valueAxisLabel, std::string title, std::string timeAxisLabel);
    const std::string& ValueAxisLabel() const { return m_valueAxisLabel; }
    const std::string& Title() const { return m_title; }
    const std::string& TimeAxisLabel() const { return m_timeAxisLabel; }

    /// The value axis, the time axis and the three texts, in black.
    void DrawAxes(DrawingSurface& surface) const;

private:
    std::array<bool, kJointSlots> m_jointVisible{};
    std::array<bool, kUrCurves> m_urVisible{};
    int m_top, m_bottom, m_left, m_right, m_axisRow;
    std::string m_valueAxisLabel, m_title, m_timeAxisLabel;
};

} // namespace analyser
