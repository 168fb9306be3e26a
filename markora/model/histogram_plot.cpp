/*
 * Draws the three colour histograms of a frame as dots on a white picture, each channel scaled by
 * its own largest counter.
 */
#include "markora/model/histogram_plot.h"

#include "markora/model/frame_image.h"

#include <algorithm>

namespace markora {

std::vector<std::uint8_t> HistogramPlot(const CFrameImage& image)
{
    constexpr int kPeakRows = 80;
    std::vector<std::uint8_t> plot(std::size_t(kHistogramPlotWidth) * kHistogramPlotHeight * 4, 255);
    const std::uint8_t colours[3][4] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};

    long long largest[3];
    for (int c = 0; c < 3; ++c) {
        const auto& counters = image.histograms[c];
        largest[c] = *std::max_element(std::begin(counters), std::end(counters));
    }
    for (int v = 0; v < kHistogramPlotWidth; ++v) {
        for (int c = 0; c < 3; ++c) {
            const long long m = largest[c];
            const long long counter = image.histograms[c][v];
            long long h = 0;
            // The divisor is a whole number, so a peak can stand higher than 80 rows: 159 / (159 /
            // 80) is 159. That is the highest possible, which keeps `row` at 32 or more.
            if (m >= kPeakRows)
                h = counter / (m / kPeakRows);
            else if (m > 0)
                h = counter * kPeakRows / m;
            const long long row = kHistogramPlotHeight - 1 - h;
            // Where dots coincide, the later channel overwrites the earlier.
            std::copy_n(colours[c], 4, &plot[(std::size_t(row) * kHistogramPlotWidth + v) * 4]);
        }
    }
    return plot;
}

} // namespace markora
