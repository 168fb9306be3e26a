/*
 * Holds the state behind the two graphs and changes it on behalf of the user interface. Gaits
 * enter through AddGait, which loads a record into each of two parallel lists and then refreshes
 * labels and ranges. Mouse input goes through Press, PanTo and Release, which turn it into range
 * steps that ApplyStep sends to the graph under the pointer. Record access by gait number is
 * checked by Index, which relies on both lists having the same length.
 */
#include "analyser/model/analyser_document.h"

#include "analyser/model/gait_loader.h"
#include "analyser/model/lab_gait_loader.h"
#include "analyser/model/range_union.h"

#include <stdexcept>

namespace analyser {

CAnalyserDocument::CAnalyserDocument() : m_upperPanel(GraphPanel::Upper()), m_lowerPanel(GraphPanel::Lower()) {}

std::size_t CAnalyserDocument::Index(int gait) const
{
    if (gait < 0 || gait >= GaitCount())
        throw std::out_of_range("no gait " + std::to_string(gait) + " of " + std::to_string(GaitCount()));
    return static_cast<std::size_t>(gait);
}

const std::string& CAnalyserDocument::GaitName(int gait) const { return m_upperRecords[Index(gait)].name(); }

const GaitRecord& CAnalyserDocument::UpperRecord(int gait) const { return m_upperRecords[Index(gait)]; }

const GaitRecord& CAnalyserDocument::LowerRecord(int gait) const { return m_lowerRecords[Index(gait)]; }

AddGaitOutcome CAnalyserDocument::AddGait(const std::string& path) { return AddGait(path, m_labReading); }

AddGaitOutcome CAnalyserDocument::AddGait(const std::string& path, const labfiles::MarkerMapping& mapping)
{
    // The mapping goes into a copy, so it holds for this file only and later gaits are read with
    // the stored settings again.
    labfiles::JointReading reading = m_labReading;
    reading.mapping = mapping;
    return AddGait(path, reading);
}

AddGaitOutcome CAnalyserDocument::AddGait(const std::string& path, const labfiles::JointReading& reading)
{
    using Kind = AddGaitOutcome::Kind;
    if (!CanAddGait())
        return {Kind::Full, "Cannot add \"" + path + "\": at most four gaits are shown at a time."};
    // The loader appends to both lists itself, and only when it succeeds, so the refusal below has
    // nothing to undo.
    LoadResult loaded = LoadGaitFile(path, m_upperPanel, m_lowerPanel, m_upperRecords, m_lowerRecords, reading);
    if (!loaded.added)
        return {Kind::Refused, "The gait was not added.\n" + loaded.status.message, {}, std::move(loaded.markersToMap)};
    ShowLengthUnit(m_upperPanel, m_lowerPanel, m_upperRecords);
    // The new gait may reach beyond the old ranges, so each graph's ranges are worked out again
    // over all its gaits. Any zoom or pan made before is lost.
    UnifyRanges(m_upperRecords);
    UnifyRanges(m_lowerRecords);
    if (!loaded.status.ok())
        return {Kind::AddedIncomplete, "The gait was added incomplete.\n" + loaded.status.message, loaded.note};
    return {Kind::Added, {}, loaded.note};
}

void CAnalyserDocument::RemoveGait(int gait)
{
    // The index is checked before the first erase, so a bad one throws with both lists still
    // intact.
    const auto at = static_cast<std::ptrdiff_t>(Index(gait));
    m_upperRecords.erase(m_upperRecords.begin() + at);
    m_lowerRecords.erase(m_lowerRecords.begin() + at);
    // Later gaits have moved down by one, so an old selection could now mean another gait or none.
    m_selected = -1;
    ShowLengthUnit(m_upperPanel, m_lowerPanel, m_upperRecords);
}

void CAnalyserDocument::Select(int gait)
{
    // Called only for its range check; it throws before the selection changes.
    if (gait != -1)
        Index(gait);
    m_selected = gait;
}

bool CAnalyserDocument::AllRangesEqual() const
{
    // Starting at 1 compares each gait with gait 0, and leaves zero or one gait trivially equal.
    for (std::size_t i = 1; i < m_upperRecords.size(); ++i)
        if (m_upperRecords[i].GetRanges() != m_upperRecords[0].GetRanges() ||
            m_lowerRecords[i].GetRanges() != m_lowerRecords[0].GetRanges())
            return false;
    return true;
}

// AllRangesEqual is also true without gaits, so HasGaits keeps this from naming a gait 0 that does
// not exist.
int CAnalyserDocument::ReadoutGait() const { return HasGaits() && AllRangesEqual() ? 0 : m_selected; }

std::string CAnalyserDocument::Readout(int x, int y) const
{
    const int gait = ReadoutGait();
    const std::optional<Graph> graph = GraphAt(x, y);
    if (gait < 0 || !graph)
        return {};
    return *graph == Graph::Upper ? UpperRecord(gait).FormatReadout(x, y, "x") : LowerRecord(gait).FormatReadout(x, y, "z");
}

void CAnalyserDocument::ResetRanges()
{
    // A single gait goes back to its own ranges, which need no union with others.
    if (m_upperRecords.size() == 1) {
        m_upperRecords[0].ResetRanges();
        m_lowerRecords[0].ResetRanges();
        return;
    }
    UnifyRanges(m_upperRecords);
    UnifyRanges(m_lowerRecords);
}

GaitRanges CAnalyserDocument::RangesOf(int gait) const
{
    return {UpperRecord(gait).GetRanges(), LowerRecord(gait).GetRanges()};
}

void CAnalyserDocument::SetRangesOf(int gait, const GaitRanges& ranges)
{
    // Checked first, so a bad index changes neither graph.
    const std::size_t i = Index(gait);
    m_upperRecords[i].SetRanges(ranges.upper);
    m_lowerRecords[i].SetRanges(ranges.lower);
}

std::optional<Graph> CAnalyserDocument::GraphAt(int x, int y) const
{
    // The upper graph is asked first and wins any pixel that both would accept.
    if (m_upperPanel.HitTest(x, y))
        return Graph::Upper;
    if (m_lowerPanel.HitTest(x, y))
        return Graph::Lower;
    return std::nullopt;
}

void CAnalyserDocument::ApplyStep(int x, int y, const RangeStep& step)
{
    const std::optional<Graph> graph = GraphAt(x, y);
    // The list passed first belongs to the graph that was hit; the second is its counterpart. With
    // no graph hit, neither branch runs.
    if (graph == Graph::Upper)
        ApplyToTargets(m_upperRecords, m_lowerRecords, m_selected, step);
    else if (graph == Graph::Lower)
        ApplyToTargets(m_lowerRecords, m_upperRecords, m_selected, step);
}

void CAnalyserDocument::Press(Point at)
{
    switch (m_mode) {
    case InteractionMode::Arrow:
        // Pan is a temporary mode: Release switches back to Arrow.
        m_mode = InteractionMode::Pan;
        m_anchor = at;
        m_dragArmed = true;
        break;
    case InteractionMode::ZoomOut: ApplyStep(at.x, at.y, {RangeStep::Kind::ZoomOut, at.x, at.y}); break;
    case InteractionMode::ZoomIn:
        m_anchor = at;
        m_dragArmed = true;
        break;
    case InteractionMode::Pan: break;
    }
}

void CAnalyserDocument::PanTo(Point at)
{
    if (!Panning())
        return;
    // The step runs from the new position back to the old one: a move from x = 100 to x = 110
    // gives -10.
    const RangeStep step{RangeStep::Kind::Pan, m_anchor.x - at.x, m_anchor.y - at.y};
    // The anchor moves even when the pointer is off the graphs and ApplyStep does nothing.
    // Movement out there is dropped and does not come back as a jump on return.
    m_anchor = at;
    ApplyStep(at.x, at.y, step);
}

void CAnalyserDocument::Release(Point at)
{
    if (m_mode == InteractionMode::Pan) {
        m_mode = InteractionMode::Arrow;
        m_dragArmed = false;
    } else if (RubberBanding()) {
        // A band without width or height would give an empty range, so it counts as a click.
        if (at.x == m_anchor.x || at.y == m_anchor.y)
            ApplyStep(at.x, at.y, {RangeStep::Kind::ZoomIn, at.x, at.y});
        else if (const std::optional<Graph> graph = GraphAt(at.x, at.y); graph && graph == GraphAt(m_anchor.x, m_anchor.y))
            ApplyStep(at.x, at.y, {RangeStep::Kind::ZoomToRect, at.x, at.y, m_anchor.x, m_anchor.y});
        // The band ends even when its corners hit different graphs or none and no zoom took place.
        // The mode stays ZoomIn, ready for the next band.
        m_dragArmed = false;
    }
}

VisibilityFlags CAnalyserDocument::Visibility() const { return ReadVisibilityFlags(m_upperPanel, m_lowerPanel); }

void CAnalyserDocument::SetVisibility(const VisibilityFlags& flags) { WriteVisibilityFlags(flags, m_upperPanel, m_lowerPanel); }

bool CAnalyserDocument::CurveVisible(Graph graph, int curve) const
{
    const GraphPanel& panel = Panel(graph);
    // Curve numbers run through the joint slots first and then the ur curves: with ten slots,
    // curve 12 is ur curve 2. ToggleCurve splits them the same way.
    return curve < kJointSlots ? panel.JointVisible(curve) : panel.UrVisible(curve - kJointSlots);
}

void CAnalyserDocument::ToggleCurve(Graph graph, int curve)
{
    GraphPanel& panel = Panel(graph);
    if (curve < kJointSlots)
        panel.ToggleJointVisible(curve);
    else
        panel.ToggleUrVisible(curve - kJointSlots);
}

std::vector<ValueTableRow> CAnalyserDocument::TableRows(int gait) const
{
    return ValueTableRows(UpperRecord(gait), LowerRecord(gait));
}

} // namespace analyser
