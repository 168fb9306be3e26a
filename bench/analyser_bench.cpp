// A full repaint of Analyser's graph area: four gaits, all 28 curves visible, drawn off screen
// and copied once, for recordings of growing length.
#include "bench_ratio.h"
#include "analyser/model/angular_velocity.h"
#include "analyser/model/graph_area.h"
#include "analyser/model/range_union.h"
#include "analyser/ui/offscreen_dc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using analyser::GaitRecord;
using analyser::GraphPanel;

// Fonts need a GUI application. It lives until the process ends: destroying it from a static
// destructor, after Qt's own statics are gone, crashes.
void EnsureApplication()
{
    static QGuiApplication* app = nullptr;
    if (app)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_analyser";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

// A treadmill walk of four gaits in whole pixels, one stride every 1.1 s at 25 frames per
// second; with `depth` a small sideways swing as another producer's files carry it, without
// it z = 0 as in Markora's files.
struct GraphArea {
    GraphPanel upper = GraphPanel::Upper(), lower = GraphPanel::Lower();
    std::vector<GaitRecord> upperRecords, lowerRecords;

    GraphArea(int frames, bool depth)
    {
        for (GraphPanel* panel : {&upper, &lower}) {
            for (int s = 0; s < analyser::kJointSlots; ++s)
                panel->SetJointVisible(s, true);
            for (int k = 0; k < analyser::kUrCurves; ++k)
                panel->SetUrVisible(k, true);
        }
        for (int g = 0; g < 4; ++g) {
            GaitRecord x(nullptr, "walk", 25), y(&upper, "walk", 25), z(&lower, "walk", 25);
            for (int f = 0; f < frames; ++f)
                for (int leg = 0; leg < 2; ++leg) {
                    const double p = 2 * M_PI * f / 27.5 + g * 0.3 + leg * M_PI;
                    const double hip = 320 + 5 * std::sin(p), knee = hip + 20 * std::sin(p), ankle = knee + 40 * std::sin(p - 0.5);
                    const double xs[5] = {hip, knee, ankle, ankle - 15, ankle + 35};
                    const double ys[5] = {140 + 3 * std::sin(2 * p), 262 + 4 * std::sin(2 * p),
                                          371 + 10 * std::max(0.0, std::sin(p)), 389 + 15 * std::max(0.0, std::sin(p - 0.3)),
                                          392 + 12 * std::max(0.0, std::sin(p + 0.4))};
                    for (int j = 0; j < 5; ++j) {
                        x.AddJointSample(5 * leg + j, std::round(xs[j]));
                        y.AddJointSample(5 * leg + j, std::round(ys[j]));
                        z.AddJointSample(5 * leg + j, depth ? std::round(5 * std::sin(p + j)) : 0.0);
                    }
                }
            analyser::ComputeAngularVelocities(x, y, z);
            upperRecords.push_back(std::move(y));
            lowerRecords.push_back(std::move(z));
        }
        analyser::UnifyRanges(upperRecords);
        analyser::UnifyRanges(lowerRecords);
    }
};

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
    void Rectangle(int, int, int, int, analyser::Colour, analyser::Colour) override {}
    void Text(analyser::Point, std::string_view, analyser::Colour, analyser::Colour) override {}
    void FillEllipse(int, int, int, int, analyser::Colour) override {}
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

void BM_FullRepaint(benchmark::State& state)
{
    EnsureApplication();
    const GraphArea area(static_cast<int>(state.range(0)), state.range(1) != 0);
    QImage screen(analyser::kGraphAreaWidth, analyser::kGraphAreaHeight, QImage::Format_RGB32);
    QPainter painter(&screen);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            analyser::COffscreenDC dc(painter, screen.rect());
            analyser::DrawGraphs(dc.Surface(), screen.width(), screen.height(), area.upper, area.lower,
                                 area.upperRecords, area.lowerRecords);
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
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
// Time: ms per repaint as the window waits for it; CPU: the work of all threads together.
BENCHMARK(BM_FullRepaint)->Apply(Sizes)->UseRealTime()->MeasureProcessCPUTime();
GAIT_BENCH_FIGURE("full repaint, four gaits of 100 000 frames (z = 0), median ms",
                  "BM_FullRepaint/frames:100000/depth:0/process_time/real_time", "median_ms", 16);
GAIT_BENCH_FIGURE("full repaint, four gaits of 100 000 frames (depth), median ms",
                  "BM_FullRepaint/frames:100000/depth:1/process_time/real_time", "median_ms", 16);

} // namespace
