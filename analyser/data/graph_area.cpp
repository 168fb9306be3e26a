#include "analyser/data/graph_area.h"

namespace analyser {
namespace {

// Every gait's curves of one graph, each gait a layer over the previous ones. A drawn segment
// has both ends in the grown plot rectangle, so it stays inside it.
void AddCurveLayers(std::vector<Layer>& layers, const GraphPanel& panel, const std::vector<GaitRecord>& records)
{
    const int margin = GraphPanel::kHitMargin;
    for (std::size_t i = 0; i < records.size(); ++i)
        layers.push_back({panel.Left() - margin, panel.Top() - margin, panel.Right() + margin + 1,
                          panel.Bottom() + margin + 1,
                          [&records, i](DrawingSurface& s) { records[i].DrawCurves(s, static_cast<int>(i)); }});
}

} // namespace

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
    std::vector<Layer> layers;
    AddCurveLayers(layers, upperPanel, upperRecords);
    AddCurveLayers(layers, lowerPanel, lowerRecords);
    surface.DrawLayers(layers);
}

} // namespace analyser
