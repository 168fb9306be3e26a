#pragma once

#include "analyser/model/gait_record.h"

#include <vector>

namespace analyser {

// Zoom and pan of one record's view; x, y, x0, y0, dx, dy are graph-area pixels. Each new value
// comes from the ranges as they were before the call; urMin and urMax never change.

void ZoomInAt(GaitRecord& record, int x, int y);
void ZoomTimeInAt(GaitRecord& record, int x);
void ZoomOutAt(GaitRecord& record, int x, int y);
void ZoomTimeOutAt(GaitRecord& record, int x);
void ZoomToRect(GaitRecord& record, int x, int y, int x0, int y0);
void ZoomTimeToRect(GaitRecord& record, int x, int x0);
void PanBy(GaitRecord& record, int dx, int dy);
void PanTimeBy(GaitRecord& record, int dx);

/// One zoom or pan as the mouse asks for it: the full form for the graph the pointer hits, the
/// time-only form for the other graph.
struct RangeStep {
    enum class Kind { ZoomIn, ZoomOut, ZoomToRect, Pan };
    Kind kind;
    int x = 0;  ///< point, or dx of a pan
    int y = 0;  ///< point, or dy of a pan
    int x0 = 0; ///< second corner of a rectangle
    int y0 = 0;
};

void ApplyFull(GaitRecord& record, const RangeStep& step);
void ApplyTimeOnly(GaitRecord& record, const RangeStep& step);

/// The step on the selected gait of both lists, or on every gait in index order when selected is
/// negative: full form on the primary list's record, time-only form on the secondary one's.
void ApplyToTargets(std::vector<GaitRecord>& primary, std::vector<GaitRecord>& secondary, int selected,
                    const RangeStep& step);

} // namespace analyser
