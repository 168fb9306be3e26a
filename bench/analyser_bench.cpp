// A full repaint of Analyser's graph area: four gaits, all 28 curves visible, drawn off screen
// and copied once, for recordings of growing length.
#include "analyser/data/angular_velocity.h"
#include "analyser/data/graph_area.h"
#include "analyser/data/range_union.h"
#include "analyser/ui/offscreen_dc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using analyser::GaitRecord;
using analyser::GraphPanel;

void EnsureApplication()
{
    static std::unique_ptr<QGuiApplication> app;
    if (app)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_analyser";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

// A treadmill walk of four gaits in whole pixels, one stride every 1.1 s at 25 frames per
// second, with a small depth swing as a second camera would see it.
struct GraphArea {
    GraphPanel upper = GraphPanel::Upper(), lower = GraphPanel::Lower();
    std::vector<GaitRecord> upperRecords, lowerRecords;

    explicit GraphArea(int frames)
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
                        z.AddJointSample(5 * leg + j, std::round(5 * std::sin(p + j)));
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

void BM_FullRepaint(benchmark::State& state)
{
    EnsureApplication();
    const GraphArea area(static_cast<int>(state.range(0)));
    QImage screen(analyser::kGraphAreaWidth, analyser::kGraphAreaHeight, QImage::Format_RGB32);
    QPainter painter(&screen);
    for (auto _ : state) {
        analyser::COffscreenDC dc(painter, screen.rect());
        analyser::DrawGraphs(dc.Surface(), screen.width(), screen.height(), area.upper, area.lower, area.upperRecords,
                             area.lowerRecords);
    }
    state.counters["frames"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FullRepaint)->Arg(1500)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);

} // namespace
