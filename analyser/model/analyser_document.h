#pragma once

#include "analyser/model/gait_record.h"
#include "analyser/model/graph_navigation.h"
#include "analyser/model/graph_panel.h"
#include "analyser/model/value_table.h"
#include "analyser/model/visibility_flags.h"

#include "labfiles/joint_markers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace analyser {

/// At most this many gaits are shown at a time.
inline constexpr int kMaxGaits = 4;

/// The two graphs of the graph area.
enum class Graph { Upper, Lower };

/// Mouse mode of the graph area.
enum class InteractionMode { Arrow = 0, ZoomIn = 1, ZoomOut = 2, Pan = 3 };

/// What adding a gait came to, and what the user is told about it (empty for a clean file).
struct AddGaitOutcome {
    enum class Kind { Added, AddedIncomplete, Full, Refused };
    Kind kind = Kind::Added;
    std::string message;
    std::string note;  ///< a notice on a lab file: how its markers and axes were read
    /// Refused because no preset knows the lab file's marker names: the names, to map by hand.
    std::vector<std::string> markersToMap;
    bool Added() const { return kind == Kind::Added || kind == Kind::AddedIncomplete; }
};

/// The six ranges of one gait in both graphs.
struct GaitRanges {
    Ranges upper{};
    Ranges lower{};
    friend bool operator==(const GaitRanges&, const GaitRanges&) = default;
};

/// What Analyser's main window shows and edits: the two graph panels with their curve
/// visibility, the gaits (gait i is record i of both lists, in load order), the selected gait
/// and every gait's view ranges, and the mouse mode of the graph area. The window, the
/// command-line exports and the tests drive it.
/// The records point at the panels, so a document stays where it was made.
class CAnalyserDocument {
public:
    /// Both graphs empty, every curve hidden until SetVisibility.
    CAnalyserDocument();
    CAnalyserDocument(const CAnalyserDocument&) = delete;
    CAnalyserDocument& operator=(const CAnalyserDocument&) = delete;

    // Gaits. A gait index outside 0 … GaitCount() − 1 throws std::out_of_range.
    int GaitCount() const { return static_cast<int>(m_upperRecords.size()); }
    bool HasGaits() const { return !m_upperRecords.empty(); }
    bool CanAddGait() const { return GaitCount() < kMaxGaits; }
    const std::string& GaitName(int gait) const;
    /// Reads the file (joint-track or lab file) as the last gait and gives every gait fresh
    /// automatic ranges, shared by all gaits of a graph. A fifth gait, or a file that cannot be
    /// read, adds nothing.
    AddGaitOutcome AddGait(const std::string& path);
    /// AddGait of a lab file whose markers are mapped by hand.
    AddGaitOutcome AddGait(const std::string& path, const labfiles::MarkerMapping& mapping);
    /// How lab files are read from now on (--markers, --up).
    void SetLabReading(const labfiles::JointReading& reading) { m_labReading = reading; }
    /// Removes the gait; the later ones move down by one and keep their ranges. The selection
    /// is cleared.
    void RemoveGait(int gait);

    /// The selected gait, or −1 for none: zoom and pan act on it alone, and it is the one the
    /// read-out shows while the gaits' ranges differ.
    int Selected() const { return m_selected; }
    /// −1 clears the selection.
    void Select(int gait);

    // Ranges.
    /// True with fewer than two gaits, else when every gait's six ranges in both graphs equal
    /// those of gait 0 exactly.
    bool AllRangesEqual() const;
    /// Whether the coordinate read-out may be switched on: all ranges equal, or a gait selected.
    bool ReadoutAvailable() const { return AllRangesEqual() || m_selected >= 0; }
    /// The gait the read-out reads: gait 0 while all ranges are equal, else the selected one
    /// (−1 for none).
    int ReadoutGait() const;
    /// "t: …\nx: …\nur: …" for the graph pixel (x, y) of the read-out's gait; empty where no
    /// graph is hit or no gait is read.
    std::string Readout(int x, int y) const;
    /// Fresh automatic ranges: one gait its own, several the range shared by all of a graph.
    void ResetRanges();
    GaitRanges RangesOf(int gait) const;
    void SetRangesOf(int gait, const GaitRanges& ranges);
    /// The graph whose grown plot rectangle holds the graph-area pixel, if any.
    std::optional<Graph> GraphAt(int x, int y) const;
    /// A zoom or pan at a graph-area pixel: the full step in the graph it hits and the time part
    /// in the other one, on the selected gait or on every gait; nothing off the graphs.
    void ApplyStep(int x, int y, const RangeStep& step);

    // The mouse on the graph area, at graph-area pixels.
    InteractionMode Mode() const { return m_mode; }
    void SetMode(InteractionMode mode) { m_mode = mode; }
    /// A rubber band or a pan is in progress.
    bool DragArmed() const { return m_dragArmed; }
    bool Panning() const { return m_mode == InteractionMode::Pan && m_dragArmed; }
    bool RubberBanding() const { return m_mode == InteractionMode::ZoomIn && m_dragArmed; }
    /// The press point; while panning, the last pointer position.
    Point Anchor() const { return m_anchor; }
    /// A left press: in Arrow mode it starts a pan, in ZoomIn a rubber band; in ZoomOut it zooms
    /// out around the point at once.
    void Press(Point at);
    /// The pointer during a pan: the ranges follow it from the last position.
    void PanTo(Point at);
    /// A left release: a pan ends (back to Arrow); a rubber band ends in a zoom in around the
    /// point when it has no width or no height, else in a zoom to the rectangle when both
    /// corners hit one graph.
    void Release(Point at);

    // Curve visibility.
    VisibilityFlags Visibility() const;
    void SetVisibility(const VisibilityFlags& flags);
    /// curve in 0 … kGraphCurves − 1; another throws std::out_of_range.
    bool CurveVisible(Graph graph, int curve) const;
    void ToggleCurve(Graph graph, int curve);

    // The table of values of one gait.
    std::vector<ValueTableRow> TableRows(int gait) const;
    const GaitRecord& UpperRecord(int gait) const;
    const GaitRecord& LowerRecord(int gait) const;

    const GraphPanel& Panel(Graph graph) const { return graph == Graph::Upper ? m_upperPanel : m_lowerPanel; }
    const GraphPanel& UpperPanel() const { return m_upperPanel; }
    const GraphPanel& LowerPanel() const { return m_lowerPanel; }
    const std::vector<GaitRecord>& UpperRecords() const { return m_upperRecords; }
    const std::vector<GaitRecord>& LowerRecords() const { return m_lowerRecords; }

private:
    std::size_t Index(int gait) const;
    GraphPanel& Panel(Graph graph) { return graph == Graph::Upper ? m_upperPanel : m_lowerPanel; }

    AddGaitOutcome AddGait(const std::string& path, const labfiles::JointReading& reading);

    GraphPanel m_upperPanel;
    GraphPanel m_lowerPanel;
    std::vector<GaitRecord> m_upperRecords;
    std::vector<GaitRecord> m_lowerRecords;
    labfiles::JointReading m_labReading;
    int m_selected = -1;
    InteractionMode m_mode = InteractionMode::Arrow;
    bool m_dragArmed = false;
    Point m_anchor;
};

} // namespace analyser
