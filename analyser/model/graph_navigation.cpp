/*
 * Turns pixel positions into new time and value ranges for a record's view. Pixels are first
 * converted to a Span through the record's present ranges, and the finished Span is then written
 * back by SetTime or SetValue. The functions with Time in their names leave the value range alone.
 * ApplyToTargets uses this split: the first list gets the full step and the second only its time
 * part.
 */
#include "analyser/model/graph_navigation.h"

#include "analyser/model/graph_panel.h"

#include <algorithm>
#include <cstddef>

namespace analyser {
namespace {

// Half the new width as a fraction of the old one. Zooming in keeps 2 · 0.4 = 0.8 of the range and
// zooming out gives 2 · 0.625 = 1.25 of it, so one undoes the other's width: 10 becomes 8, then 10
// again.
constexpr double kZoomInHalfWidth = 0.4;
constexpr double kZoomOutHalfWidth = 0.625;

struct Span {
    double min, max;
};

// The centre ends up in the middle of the new range, wherever it lay before, and nothing is
// clamped: with a range of 0 to 10, zooming in at 3 gives −1 to 7.
Span Around(double centre, double width, double halfFactor)
{
    return {centre - halfFactor * width, centre + halfFactor * width};
}

// Takes both bounds already computed, so the maximum is never derived from a record whose minimum
// has been replaced.
void SetTime(GaitRecord& record, Span time)
{
    record.SetRange(kTimeMin, time.min);
    record.SetRange(kTimeMax, time.max);
}

void SetValue(GaitRecord& record, Span value)
{
    record.SetRange(kValueMin, value.min);
    record.SetRange(kValueMax, value.max);
}

Span TimeAround(const GaitRecord& record, int x, double halfFactor)
{
    return Around(record.TimeAtX(x), record.GetRange(kTimeMax) - record.GetRange(kTimeMin), halfFactor);
}

Span ValueAround(const GaitRecord& record, int y, double halfFactor)
{
    return Around(record.ValueAtY(y), record.GetRange(kValueMax) - record.GetRange(kValueMin), halfFactor);
}

// Sorting the two pixels makes the direction of the drag irrelevant.
Span TimeBetween(const GaitRecord& record, int xa, int xb)
{
    return {record.TimeAtX(std::min(xa, xb)), record.TimeAtX(std::max(xa, xb))};
}

// The smaller y gives the minimum, the same orientation as in ValueShifted, where the top edge
// gives it.
Span ValueBetween(const GaitRecord& record, int ya, int yb)
{
    return {record.ValueAtY(std::min(ya, yb)), record.ValueAtY(std::max(ya, yb))};
}

// The new bounds are the times found dx pixels from both plot edges: with edges at 70 and 735, a
// dx of 20 reads columns 90 and 755. The record must have a panel, because Graph() is
// dereferenced.
Span TimeShifted(const GaitRecord& record, int dx)
{
    const GraphPanel& graph = *record.Graph();
    return {record.TimeAtX(graph.Left() + dx), record.TimeAtX(graph.Right() + dx)};
}

Span ValueShifted(const GaitRecord& record, int dy)
{
    const GraphPanel& graph = *record.Graph();
    return {record.ValueAtY(graph.Top() + dy), record.ValueAtY(graph.Bottom() + dy)};
}

void ZoomAt(GaitRecord& record, int x, int y, double halfFactor)
{
    const Span time = TimeAround(record, x, halfFactor);
    const Span value = ValueAround(record, y, halfFactor);
    SetTime(record, time);
    SetValue(record, value);
}

} // namespace

void ZoomInAt(GaitRecord& record, int x, int y) { ZoomAt(record, x, y, kZoomInHalfWidth); }

void ZoomTimeInAt(GaitRecord& record, int x) { SetTime(record, TimeAround(record, x, kZoomInHalfWidth)); }

void ZoomOutAt(GaitRecord& record, int x, int y) { ZoomAt(record, x, y, kZoomOutHalfWidth); }

void ZoomTimeOutAt(GaitRecord& record, int x) { SetTime(record, TimeAround(record, x, kZoomOutHalfWidth)); }

void ZoomToRect(GaitRecord& record, int x, int y, int x0, int y0)
{
    const Span time = TimeBetween(record, x, x0);
    const Span value = ValueBetween(record, y, y0);
    SetTime(record, time);
    SetValue(record, value);
}

void ZoomTimeToRect(GaitRecord& record, int x, int x0) { SetTime(record, TimeBetween(record, x, x0)); }

void PanBy(GaitRecord& record, int dx, int dy)
{
    const Span time = TimeShifted(record, dx);
    const Span value = ValueShifted(record, dy);
    SetTime(record, time);
    SetValue(record, value);
}

void PanTimeBy(GaitRecord& record, int dx) { SetTime(record, TimeShifted(record, dx)); }

void ApplyFull(GaitRecord& record, const RangeStep& step)
{
    switch (step.kind) {
    case RangeStep::Kind::ZoomIn: ZoomInAt(record, step.x, step.y); break;
    case RangeStep::Kind::ZoomOut: ZoomOutAt(record, step.x, step.y); break;
    case RangeStep::Kind::ZoomToRect: ZoomToRect(record, step.x, step.y, step.x0, step.y0); break;
    case RangeStep::Kind::Pan: PanBy(record, step.x, step.y); break;
    }
}

// The y and y0 of the step are ignored here.
void ApplyTimeOnly(GaitRecord& record, const RangeStep& step)
{
    switch (step.kind) {
    case RangeStep::Kind::ZoomIn: ZoomTimeInAt(record, step.x); break;
    case RangeStep::Kind::ZoomOut: ZoomTimeOutAt(record, step.x); break;
    case RangeStep::Kind::ZoomToRect: ZoomTimeToRect(record, step.x, step.x0); break;
    case RangeStep::Kind::Pan: PanTimeBy(record, step.x); break;
    }
}

// Both lists must hold the same gait at the same index. An index outside a list throws
// std::out_of_range from at().
void ApplyToTargets(std::vector<GaitRecord>& primary, std::vector<GaitRecord>& secondary, int selected,
                    const RangeStep& step)
{
    if (selected >= 0) {
        ApplyFull(primary.at(selected), step);
        ApplyTimeOnly(secondary.at(selected), step);
        return;
    }
    // Each record works from its own ranges, so one pixel may stand for different times in
    // different gaits.
    for (std::size_t i = 0; i < primary.size(); ++i) {
        ApplyFull(primary.at(i), step);
        ApplyTimeOnly(secondary.at(i), step);
    }
}

} // namespace analyser
