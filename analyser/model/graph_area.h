#pragma once

#include "analyser/model/drawing_surface.h"
#include "analyser/model/gait_record.h"
#include "analyser/model/graph_panel.h"

#include <vector>

namespace analyser {

/// The graph area holding both graphs: 500 × 300 dialog units.
inline constexpr int kGraphAreaWidth = 750;
inline constexpr int kGraphAreaHeight = 488;

/// The whole graph area: frame, both graphs' axes and texts, the legends of the first gait
/// and every gait's curves in the pen style of its list position.
void DrawGraphs(DrawingSurface& surface, int width, int height, const GraphPanel& upperPanel,
                const GraphPanel& lowerPanel, const std::vector<GaitRecord>& upperRecords,
                const std::vector<GaitRecord>& lowerRecords);

} // namespace analyser
