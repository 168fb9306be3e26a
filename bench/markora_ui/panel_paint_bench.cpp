// Painting one panel: what every Next, trackbar move and 40 ms play tick costs per panel.
#include "bench_ratio.h"
#include "markora/model/video_stream.h"
#include "markora/ui/frame_bitmap.h"
#include "markora/ui/panel_painter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const QSize kPanel(226, 159);  // a panel of the main window, 151 x 98 dialog units

// A 640 x 480 frame with five markers, as a segmented walk shows it.
struct Frame {
    markora::CVideoStream stream;
    Frame()
    {
        markora::CFrameImage& image = stream.panel(0).image;
        image.header.biWidth = kWidth;
        image.header.biHeight = kHeight;
        image.pixels.resize(std::size_t(kWidth) * kHeight * 4);
        std::mt19937 random(7);
        for (auto& byte : image.pixels)
            byte = static_cast<std::uint8_t>(random());
        stream.markerLists().resize(1);
        for (int j = 0; j < 5; ++j)
            stream.markerLists()[0].push_back({100 + 80 * j, 60 + 70 * j, j == 2, j + 1, 0});
    }
};

void BM_PaintPanel(benchmark::State& state)
{
    Frame frame;
    QImage target(kPanel, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        markora::PaintPanel(frame.stream.panel(0), painter, kPanel, state.range(0) != 0, 5);
        painter.end();
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_PaintPanel)->Arg(0)->Arg(1);

// The least any panel paint does: stretch a picture that is already a QImage.
void BM_StretchPreparedImage(benchmark::State& state)
{
    Frame frame;
    const QImage picture = markora::MakeFrameBitmap(frame.stream.panel(0).image);
    QImage target(kPanel, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QRect(QPoint(0, 0), kPanel), picture);
        painter.end();
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_StretchPreparedImage);

// Most of the difference is turning the decoded pixels into a picture Qt can stretch; four
// panels a tick stay far below the 40 ms playback period either way.
GAIT_BENCH_RATIO("panel paint (picture, markers) vs stretching a prepared image", "BM_PaintPanel/0",
                 "BM_StretchPreparedImage");

} // namespace
