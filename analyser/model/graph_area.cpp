#include "analyser/model/graph_area.h"

#include <utility>

namespace analyser {
namespace {

// Every gait's curves of one graph, each gait over the previous ones, each half of a gait's
// curves a layer of its own so that long recordings are drawn on twice the threads. A drawn
// segment has both ends in the grown plot rectangle, so it stays inside it.
void AddCurveLayers(std::vector<Layer>& layers, const GraphPanel& panel, const std::vector<GaitRecord>& records)
{
    const int margin = GraphPanel::kHitMargin;
    constexpr int kHalf = kGraphCurves / 2;
    for (std::size_t i = 0; i < records.size(); ++i)
        for (const auto& [from, to] : {std::pair{0, kHalf}, std::pair{kHalf, kGraphCurves}})
            layers.push_back({panel.Left() - margin, panel.Top() - margin, panel.Right() + margin + 1,
                              panel.Bottom() + margin + 1, [&records, i, from, to](DrawingSurface& s) {
                                  records[i].DrawCurves(s, static_cast<int>(i), from, to);
                              }});
}

} // namespace

void DrawGraphs(DrawingSurface& surface, int width, int height, const GraphPanel& upperPanel,
                const GraphPanel& lowerPanel, const std::vector<GaitRecord>& upperRecords,
                const std::vector<GaitRecord>& lowerRecords)
{
    surface.Rectangle(0, 0, width, height, upperPanel.GetColour(GraphPanel::kBlack), upperPanel.GetColour(GraphPanel::kWhite));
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
