// Drawing and picking of the shipped skeleton at 750 × 650 with the default camera, on the
// OpenGL the X server offers (Mesa's software renderer under Xvfb).
#include "skelvio/model/camera.h"
#include "skelvio/model/skeleton.h"
#include "skelvio/model/skelvio_document.h"
#include "skelvio/ui/gl_wnd.h"
#include "skelvio/ui/offscreen_view.h"
#include "uikit/qt_prompt.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>

using namespace skelvio;

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 650;

// Qt allows one application object per process, so all benchmarks share this one. QApplication
// keeps references to argc and argv, which therefore have to be static as well.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_skelvio_ui";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// The axes are loaded into the finished bone tree, so that step runs only if building succeeded.
// Failure of either gives null, never a half-loaded skeleton.
std::unique_ptr<CBone> ShippedSkeleton()
{
    std::unique_ptr<CBone> root;
    if (!BuildSkeleton(SKELVIO_DATA_ROOT, root).ok() || !LoadAxes(*root, std::filesystem::path(SKELVIO_DATA_ROOT) / kAxisFile).ok())
        return nullptr;
    return root;
}

/// A point of the scene in the view with the default camera (origin top left).
QPoint Project(float x, float y, float z)
{
    // The eye is at z = 110 looking towards smaller z, with a vertical opening of 45 degrees, so
    // half of it is 22.5. The point must lie in front of the eye, with z below 110. This has to
    // agree with the default camera, or the pick points miss their targets.
    const double depth = 110.0 - z, tanHalf = std::tan(22.5 * M_PI / 180.0);
    // Width / height widens the horizontal half-extent, and y is flipped because view rows count
    // downwards. For (0, 13, 6) the depth is 104 and the half-height about 43.1, which gives the
    // pixel (375, 226).
    return {static_cast<int>((x / (depth * tanHalf * kWidth / kHeight) + 1) / 2 * kWidth),
            static_cast<int>((1 - y / (depth * tanHalf)) / 2 * kHeight)};
}

struct OffscreenScene {
    std::unique_ptr<CBone> root = ShippedSkeleton();
    std::unique_ptr<COffscreenView> view;
    QString error;

    // The application must exist before the view is created. A missing skeleton leaves the view
    // null too, so callers need to test the view alone.
    explicit OffscreenScene(benchmark::State& state)
    {
        App();
        if (root)
            view = COffscreenView::Create(kWidth, kHeight, &error);
        // The renderer's name can be asked for only with a current OpenGL context, hence after the
        // view exists. As the label it tells software and hardware results apart.
        if (!view)
            state.SkipWithError(root ? qPrintable(error) : "no bone data below " SKELVIO_DATA_ROOT);
        else
            state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
};

void BM_Render(benchmark::State& state)
{
    OffscreenScene scene(state);
    if (!scene.view)
        return;
    const CCamera camera;
    for (auto _ : state)
        scene.view->Render(scene.root.get(), camera, false);
    // A rate counter is divided by the elapsed time, wall time here, so the iteration count
    // becomes frames per second.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The view in a window as Skelvio shows it: drawing plus handing the frame to the window.
void BM_RenderInWindow(benchmark::State& state)
{
    App();
    // Declared before the view that is given it, as is the prompt, so the view is destroyed first.
    CSkelvioDocument document(ShippedSkeleton());
    if (!document.Root()) {
        state.SkipWithError("no bone data");
        return;
    }
    uikit::CQtPrompt prompt;
    CglWnd view(document, prompt);
    view.resize(kWidth, kHeight);
    view.show();
    // Until the window is exposed, drawing may have no visible target, so timing starts after
    // that.
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("the window did not show");
        return;
    }
    for (auto _ : state) {
        view.Render();
        // Handles the events pending after the drawing, so that their cost falls into the same
        // pass.
        QCoreApplication::processEvents();
        // glFinish acts on the current context, so the view's own is made current first. It waits
        // until the queued commands are done; without it a pass could end while drawing is still
        // under way.
        view.makeCurrent();
        glFinish();
        view.doneCurrent();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Pick with a selection pass: the point lies on the right thigh.
void BM_PickBone(benchmark::State& state)
{
    OffscreenScene scene(state);
    if (!scene.view)
        return;
    const CCamera camera;
    // Picking starts with a test of one pixel, so a frame is drawn first to give it a picture to
    // look at.
    scene.view->Render(scene.root.get(), camera, false);
    const QPoint thigh = Project(0, 13, 6);
    // Zero means that nothing was hit. Checking once before the loop makes sure that the timed
    // picks take the longer way through the selection pass, not the short one for background.
    if (scene.view->Pick(thigh.x(), thigh.y(), scene.root.get(), camera, false) == 0) {
        state.SkipWithError("no bone under the thigh point");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view->Pick(thigh.x(), thigh.y(), scene.root.get(), camera, false));
}
BENCHMARK(BM_PickBone)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Pick over the black background: the one-pixel test alone.
void BM_PickBackground(benchmark::State& state)
{
    OffscreenScene scene(state);
    if (!scene.view)
        return;
    const CCamera camera;
    scene.view->Render(scene.root.get(), camera, false);
    // At depth 110 the half-width is about 52.6, so x = 25 lands at pixel (553, 325), well to the
    // right of the centre at 375.
    const QPoint beside = Project(25, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view->Pick(beside.x(), beside.y(), scene.root.get(), camera, false));
}
BENCHMARK(BM_PickBackground)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
