/*
 * Keeps one graph's pixel layout, captions and visibility flags, and draws its axes. Lookups by
 * index go through Checked, so a bad index throws instead of reading past an array. Upper and
 * Lower share the left and right edges, which puts a given x at the same place across both plots.
 * The flags are only stored here, and DrawAxes does not consult them.
 */
#include "analyser/model/graph_panel.h"

#include <stdexcept>
#include <string>

namespace analyser {
namespace {

// Indexed like the curves: 0–9 joint slots, 10–13 UR curves, then black at 14 and white at 15,
// where kBlack and kWhite expect them. A new curve colour must go in before these two.
constexpr std::array<Rgb, 16> kColours = {{
    {255, 0, 0}, {0, 0, 255}, {128, 0, 0}, {0, 128, 0}, {0, 0, 128},
    {128, 128, 0}, {128, 0, 128}, {0, 128, 128}, {255, 0, 255}, {255, 128, 0},
    {128, 0, 255}, {0, 128, 255}, {255, 0, 128}, {128, 128, 128},
    {0, 0, 0}, {255, 255, 255},
}};

// Same order as the first 14 colours, with left joints in slots 0–4 and right joints in 5–9.
const std::array<std::string, kGraphCurves> kLegendTexts = {
    "L pelvis", "L knee", "L ankle", "L heel", "L toes",
    "R pelvis", "R knee", "R ankle", "R heel", "R toes",
    "LAV k-a-toes", "LAV k-a-heel", "RAV k-a-toes", "RAV k-a-heel",
};

// Deducing the array type lets one function serve both uses: setters get a writable element, const
// getters a read-only one. Joint slot 10 throws with the text "joint slot 10 out of range".
template <class Array>
auto& Checked(Array& array, int i, const char* what)
{
    if (i < 0 || static_cast<std::size_t>(i) >= array.size())
        throw std::out_of_range(std::string(what) + " " + std::to_string(i) + " out of range");
    return array[static_cast<std::size_t>(i)];
}

} // namespace

GraphPanel GraphPanel::Upper()
{
    // The time axis lies on the bottom edge, row 265.
    GraphPanel panel(35, 265, 70, 735, 265);
    panel.SetTexts("x axis [px]", "profile view", "t [s]");
    return panel;
}

GraphPanel GraphPanel::Lower()
{
    // Here the time axis runs through the middle: (305 + 475) / 2 = 390.
    GraphPanel panel(305, 475, 70, 735, 390);
    panel.SetTexts("z axis [px]", "top view", "t [s]");
    return panel;
}

GraphPanel::GraphPanel(int top, int bottom, int left, int right, int axisRow)
    : m_top(top), m_bottom(bottom), m_left(left), m_right(right), m_axisRow(axisRow)
{
}

void GraphPanel::SetJointVisible(int slot, bool on) { Checked(m_jointVisible, slot, "joint slot") = on; }
void GraphPanel::SetUrVisible(int curve, bool on) { Checked(m_urVisible, curve, "UR curve") = on; }
void GraphPanel::ToggleJointVisible(int slot) { SetJointVisible(slot, !JointVisible(slot)); }
void GraphPanel::ToggleUrVisible(int curve) { SetUrVisible(curve, !UrVisible(curve)); }
bool GraphPanel::JointVisible(int slot) const { return Checked(m_jointVisible, slot, "joint slot"); }
bool GraphPanel::UrVisible(int curve) const { return Checked(m_urVisible, curve, "UR curve"); }

// Checked returns a reference into the local array, so the result has to be returned by value.
int GraphPanel::Geometry(int i) const
{
    const std::array<int, 5> values = {m_top, m_bottom, m_left, m_right, m_axisRow};
    return Checked(values, i, "geometry value");
}

Rgb GraphPanel::GetColour(int i) const { return Checked(kColours, i, "colour"); }
const std::string& GraphPanel::LegendText(int i) const { return Checked(kLegendTexts, i, "legend text"); }

void GraphPanel::SetTexts(std::string valueAxisLabel, std::string title, std::string timeAxisLabel)
{
    m_valueAxisLabel = std::move(valueAxisLabel);
    m_title = std::move(title);
    m_timeAxisLabel = std::move(timeAxisLabel);
}

// The axes reach 5 pixels past the plot on both ends. The captions sit 30 and 15 pixels above it,
// for the lower graph at rows 275 and 290, which is below the upper plot's bottom at 265.
void GraphPanel::DrawAxes(DrawingSurface& surface) const
{
    const Pen black;
    const Rgb white = kColours[15];
    surface.Line({m_left, m_top - 5}, {m_left, m_bottom + 5}, black);
    surface.Line({m_left - 5, m_axisRow}, {m_right + 5, m_axisRow}, black);
    surface.Text({5, m_top - 30}, m_valueAxisLabel, black.colour, white);
    surface.Text({5, m_top - 15}, m_title, black.colour, white);
    surface.Text({m_right - 15, m_axisRow + 5}, m_timeAxisLabel, black.colour, white);
}

} // namespace analyser
