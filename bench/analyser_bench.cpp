// Analyser's graph area: the geometry of its curves, and full repaints as the window draws
// them, beside the same repaint drawn sequentially and both built at -O2
// (analyser_repaint_o2.cpp), all in this one run.
#include "analyser_repaint.h"
#include "bench_ratio.h"

namespace analyser::bench {
namespace {

// The segments the curves hand to the surface and the pixels they cover, without painting.
struct CountingSurface : analyser::DrawingSurface {
    std::size_t segments = 0, pixels = 0;
    void Line(analyser::Point, analyser::Point, const analyser::Pen&) override {}
    void Polyline(std::span<const analyser::Point> points, const analyser::Pen&) override
    {
        segments += points.size() - 1;
        for (std::size_t i = 1; i < points.size(); ++i)
            pixels += static_cast<std::size_t>(
                std::max(std::abs(points[i].x - points[i - 1].x), std::abs(points[i].y - points[i - 1].y)));
    }
    void Rectangle(int, int, int, int, analyser::Rgb, analyser::Rgb) override {}
    void Text(analyser::Point, std::string_view, analyser::Rgb, analyser::Rgb) override {}
    void Ellipse(int, int, int, int, analyser::Rgb, analyser::Rgb) override {}
    void StretchImage(int, int, int, int, const analyser::ImageView&) override {}
};

void BM_CurveGeometry(benchmark::State& state)
{
    const GraphArea area(static_cast<int>(state.range(0)), state.range(1) != 0);
    CountingSurface surface;
    for (auto _ : state)
        analyser::DrawGraphs(surface, analyser::kGraphAreaWidth, analyser::kGraphAreaHeight, area.upper, area.lower,
                             area.upperRecords, area.lowerRecords);
    state.counters["segments"] = static_cast<double>(surface.segments) / static_cast<double>(state.iterations());
    state.counters["pixels"] = static_cast<double>(surface.pixels) / static_cast<double>(state.iterations());
}

// Arguments: frames per gait, depth (0: Markora's z = 0, 1: z swings).
void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"frames", "depth"})->Unit(benchmark::kMillisecond);
    for (int depth : {0, 1})
        for (int frames : {1500, 15000, 100000, 150000})
            b->Args({frames, depth});
}
BENCHMARK(BM_CurveGeometry)->Apply(Sizes);

const bool registered = RegisterRepaints("");

#define REPAINT(name, frames, depth) name "/frames:" #frames "/depth:" #depth "/process_time/real_time"
GAIT_BENCH_FIGURE("full repaint, four gaits of 15 000 frames (depth), median ms", REPAINT("BM_FullRepaint", 15000, 1),
                  "median_ms", 16);
GAIT_BENCH_FIGURE("full repaint, four gaits of 100 000 frames (z = 0), median ms", REPAINT("BM_FullRepaint", 100000, 0),
                  "median_ms", 16);
GAIT_BENCH_FIGURE("full repaint, four gaits of 100 000 frames (depth), median ms", REPAINT("BM_FullRepaint", 100000, 1),
                  "median_ms", 16);
// What the layers drawn on the thread pool and the -O3 of the pixel loops buy.
GAIT_BENCH_RATIO("layered vs sequential repaint, 15 000 frames (depth)", REPAINT("BM_FullRepaint", 15000, 1),
                 REPAINT("BM_FullRepaintSequential", 15000, 1));
GAIT_BENCH_RATIO("layered vs sequential repaint, 100 000 frames (depth)", REPAINT("BM_FullRepaint", 100000, 1),
                 REPAINT("BM_FullRepaintSequential", 100000, 1));
GAIT_BENCH_RATIO("-O3 vs -O2, layered repaint, 15 000 frames (depth)", REPAINT("BM_FullRepaint", 15000, 1),
                 REPAINT("BM_FullRepaintO2", 15000, 1));
GAIT_BENCH_RATIO("-O3 vs -O2, layered repaint, 100 000 frames (depth)", REPAINT("BM_FullRepaint", 100000, 1),
                 REPAINT("BM_FullRepaintO2", 100000, 1));
GAIT_BENCH_RATIO("-O3 vs -O2, sequential repaint, 15 000 frames (depth)", REPAINT("BM_FullRepaintSequential", 15000, 1),
                 REPAINT("BM_FullRepaintSequentialO2", 15000, 1));
GAIT_BENCH_RATIO("-O3 vs -O2, sequential repaint, 100 000 frames (depth)",
                 REPAINT("BM_FullRepaintSequential", 100000, 1), REPAINT("BM_FullRepaintSequentialO2", 100000, 1));

} // namespace
} // namespace analyser::bench
