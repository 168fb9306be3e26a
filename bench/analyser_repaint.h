#pragma once

// A full repaint of Analyser's graph area: four gaits, all 28 curves visible, drawn off screen
// and copied once. Included by two benchmark files: one builds the drawing as the programs do,
// the other its -O2 twin in a namespace of its own (see CMakeLists.txt).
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

namespace gait::bench {

// Fonts need a GUI application. It lives until the process ends: destroying it from a static
// destructor, after Qt's own statics are gone, crashes.
inline void EnsureApplication()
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

} // namespace gait::bench

namespace analyser::bench {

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

// The drawing without layers of its own: every layer drawn straight onto the picture in turn,
// as the drawing interface's own DrawLayers does.
class SequentialSurface : public DrawingSurface {
public:
    explicit SequentialSurface(DrawingSurface& target) : m_target(target) {}
    void Line(Point from, Point to, const Pen& pen) override { m_target.Line(from, to, pen); }
    void Polyline(std::span<const Point> points, const Pen& pen) override { m_target.Polyline(points, pen); }
    void Rectangle(int left, int top, int right, int bottom, Rgb frame, Rgb fill) override
    {
        m_target.Rectangle(left, top, right, bottom, frame, fill);
    }
    void Text(Point topLeft, std::string_view text, Rgb colour, Rgb background) override
    {
        m_target.Text(topLeft, text, colour, background);
    }
    void Ellipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline) override
    {
        m_target.Ellipse(left, top, right, bottom, fill, outline);
    }
    void StretchImage(int left, int top, int width, int height, const ImageView& image) override
    {
        m_target.StretchImage(left, top, width, height, image);
    }

private:
    DrawingSurface& m_target;
};

inline void Repaint(QPainter& painter, const QRect& rect, const GraphArea& area, bool layered)
{
    COffscreenDC dc(painter, rect);
    SequentialSurface sequential(dc.Surface());
    DrawingSurface& surface = layered ? dc.Surface() : sequential;
    DrawGraphs(surface, rect.width(), rect.height(), area.upper, area.lower, area.upperRecords, area.lowerRecords);
}

/// Arguments: frames per gait, depth (0: Markora's z = 0, 1: z swings). Time: ms per repaint
/// as the window waits for it; CPU: the work of all threads together.
inline void FullRepaint(benchmark::State& state, bool layered)
{
    gait::bench::EnsureApplication();
    const GraphArea area(static_cast<int>(state.range(0)), state.range(1) != 0);
    QImage screen(kGraphAreaWidth, kGraphAreaHeight, QImage::Format_RGB32);
    QPainter painter(&screen);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Repaint(painter, screen.rect(), area, layered);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

inline void RepaintSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"frames", "depth"})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
    for (int depth : {0, 1})
        for (int frames : {1500, 15000, 100000, 150000})
            b->Args({frames, depth});
}

/// Registers the layered and the sequential repaint as BM_FullRepaint<suffix> and
/// BM_FullRepaintSequential<suffix>.
inline bool RegisterRepaints(const std::string& suffix)
{
    RepaintSizes(benchmark::RegisterBenchmark(("BM_FullRepaint" + suffix).c_str(), FullRepaint, true));
    RepaintSizes(benchmark::RegisterBenchmark(("BM_FullRepaintSequential" + suffix).c_str(), FullRepaint, false));
    return true;
}

} // namespace analyser::bench
