#include "analyser/data/graph_area.h"

namespace analyser {

void DrawGraphs(DrawingSurface& surface, int width, int height, const GraphPanel& upperPanel,
                const GraphPanel& lowerPanel, const std::vector<GaitRecord>& upperRecords,
                const std::vector<GaitRecord>& lowerRecords)
{
    surface.Rectangle(0, 0, width, height, upperPanel.GetColour(14), upperPanel.GetColour(15));
    upperPanel.DrawAxes(surface);
    lowerPanel.DrawAxes(surface);
    if (upperRecords.empty())
        return;
    upperRecords.front().DrawLegend(surface);
    if (!lowerRecords.empty())
        lowerRecords.front().DrawLegend(surface);
    for (std::size_t i = 0; i < upperRecords.size(); ++i)
        upperRecords[i].DrawCurves(surface, static_cast<int>(i));
    for (std::size_t i = 0; i < lowerRecords.size(); ++i)
        lowerRecords[i].DrawCurves(surface, static_cast<int>(i));
}

} // namespace analyser
