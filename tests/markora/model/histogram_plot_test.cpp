#include "markora/model/frame_image.h"
#include "markora/model/histogram_plot.h"

#include <array>
#include <gtest/gtest.h>

namespace markora {
namespace {

using Pixel = std::array<std::uint8_t, 4>;
// The plot's colours, in its byte order: blue, green, red, then the fourth byte.
constexpr Pixel kWhite{255, 255, 255, 255}, kBlue{255, 0, 0, 0}, kGreen{0, 255, 0, 0}, kRed{0, 0, 255, 0};

Pixel PlotPixel(const std::vector<std::uint8_t>& plot, int x, int y)
{
    const std::size_t at = (std::size_t(y) * kHistogramPlotWidth + x) * 4;
    return {plot[at], plot[at + 1], plot[at + 2], plot[at + 3]};
}

TEST(HistogramPlot, DotsStandAtTheScaledCountersRedOverGreenOverBlue)
{
    CFrameImage image;
    // Largest counters: blue 400 (scale 5), green 160 (scale 2), red 1000 (scale 12).
    image.histograms[0][10] = 400;
    image.histograms[0][20] = 52;
    image.histograms[1][10] = 160;
    image.histograms[1][30] = 52;
    image.histograms[2][40] = 1000;
    image.histograms[2][30] = 312;

    const auto plot = HistogramPlot(image);
    ASSERT_EQ(plot.size(), std::size_t(255) * 192 * 4);
    // Blue 400 / 5 and green 160 / 2 both give 80: green is drawn after blue.
    EXPECT_EQ(PlotPixel(plot, 10, 191 - 80), kGreen);
    EXPECT_EQ(PlotPixel(plot, 20, 191 - 10), kBlue);
    EXPECT_EQ(PlotPixel(plot, 40, 191 - 83), kRed);
    // Green 52 / 2 and red 312 / 12 both give 26: red is drawn last.
    EXPECT_EQ(PlotPixel(plot, 30, 191 - 26), kRed);
    // Empty bins of all three channels meet on the bottom row; red wins there too.
    EXPECT_EQ(PlotPixel(plot, 100, 191), kRed);
    EXPECT_EQ(PlotPixel(plot, 100, 190), kWhite);
    EXPECT_EQ(PlotPixel(plot, 10, 191 - 79), kWhite);
}

TEST(HistogramPlot, ChannelsWithALargestCounterBelowEightyAreStretchedToEightyRows)
{
    CFrameImage image;
    // A 4 x 4 picture: every channel's 16 pixels in one or two bins.
    image.histograms[0][0] = 16;
    image.histograms[1][5] = 12;
    image.histograms[1][6] = 4;
    image.histograms[2][254] = 16;
    const auto plot = HistogramPlot(image);
    EXPECT_EQ(PlotPixel(plot, 0, 191 - 80), kBlue);
    EXPECT_EQ(PlotPixel(plot, 5, 191 - 80), kGreen);
    EXPECT_EQ(PlotPixel(plot, 6, 191 - 26), kGreen);
    EXPECT_EQ(PlotPixel(plot, 254, 191 - 80), kRed);

    const auto empty = HistogramPlot(CFrameImage{});
    EXPECT_EQ(PlotPixel(empty, 7, 191), kRed);
}

} // namespace
} // namespace markora
