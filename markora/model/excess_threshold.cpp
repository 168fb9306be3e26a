#include "markora/model/excess_threshold.h"

#include <algorithm>
#include <cmath>

namespace markora {

void AddExcess(const BgraView& picture, const std::optional<PixelRect>& roi, ExcessHistogram& histogram)
{
    int x0 = 0, y0 = 0, x1 = picture.width, y1 = picture.height;
    if (roi) {
        x0 = std::max(x0, roi->x);
        y0 = std::max(y0, roi->y);
        x1 = std::min(x1, roi->x + roi->width);
        y1 = std::min(y1, roi->y + roi->height);
    }
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
        for (int x = x0; x < x1; ++x)
            ++histogram[static_cast<std::size_t>(RedExcess(row + static_cast<std::ptrdiff_t>(x) * 4))];
    }
}

int ChooseThreshold(const ExcessHistogram& histogram)
{
    constexpr int kLevels = 256;
    std::uint64_t total = 0;
    for (std::uint64_t n : histogram)
        total += n;
    if (total == histogram[0])
        return 1;

    // The markers' own red: the level that the reddest 1 in 20000 pixels reach. A marker pixel
    // keeps at least half of it, which bounds the threshold from above.
    const std::uint64_t reddest = std::max<std::uint64_t>(1, total / 20000);
    int peak = kLevels - 1;
    for (std::uint64_t above = 0; peak > 1; --peak) {
        above += histogram[static_cast<std::size_t>(peak)];
        if (above >= reddest)
            break;
    }
    const int highest = std::max(1, peak / 2);
    // Where under one pixel in a hundred is red at all, only the markers are: the threshold
    // need only clear the faint fringes that chroma subsampling spreads around them.
    if (total - histogram[0] < total / 100)
        return std::max(1, peak / 4);

    // Log counts, smoothed over seven levels: the bulk is a thousand times the markers.
    std::array<double, kLevels> logCount{};
    for (int e = 0; e < kLevels; ++e)
        logCount[static_cast<std::size_t>(e)] = std::log1p(static_cast<double>(histogram[static_cast<std::size_t>(e)]));
    std::array<double, kLevels> smooth{};
    for (int e = 0; e < kLevels; ++e) {
        double sum = 0;
        int n = 0;
        for (int k = std::max(1, e - 3); k <= std::min(kLevels - 1, e + 3); ++k, ++n)
            sum += logCount[static_cast<std::size_t>(k)];
        smooth[static_cast<std::size_t>(e)] = e == 0 ? logCount[0] : sum / n;
    }
    // The markers' mode: the commonest (smoothed) level between half their peak and the peak.
    const auto at = [&smooth](int e) { return smooth[static_cast<std::size_t>(e)]; };
    int mode = highest;
    for (int e = highest; e <= peak; ++e)
        if (at(e) > at(mode))
            mode = e;
    // Below it, the bulk ends at the last level as common as the markers' mode (level 0 where
    // nothing but the markers is red); the threshold is the bottom of the valley between the
    // two, of a flat bottom its middle.
    int bulkEnd = 0;
    for (int e = mode - 1; e > 0 && bulkEnd == 0; --e)
        if (at(e) >= at(mode))
            bulkEnd = e;
    int first = std::min(bulkEnd + 1, mode), last = first;
    for (int t = first + 1; t < mode; ++t) {
        if (at(t) < at(first) - 1e-9)
            first = last = t;
        else if (at(t) < at(first) + 1e-9 && last == t - 1)
            last = t;
    }
    return std::min((first + last) / 2, highest);
}

std::optional<int> ThresholdAtMarker(const BgraView& picture, int x, int y)
{
    constexpr int kMarker = 6, kRingInner = 10, kRingOuter = 14;
    int peak = 0, around = 0;
    for (int dy = -kRingOuter; dy <= kRingOuter; ++dy)
        for (int dx = -kRingOuter; dx <= kRingOuter; ++dx) {
            const int px = x + dx, py = y + dy, d2 = dx * dx + dy * dy;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height)
                continue;
            const int e = RedExcess(picture.pixels + static_cast<std::ptrdiff_t>(py) * picture.stride + static_cast<std::ptrdiff_t>(px) * 4);
            if (d2 <= kMarker * kMarker)
                peak = std::max(peak, e);
            else if (d2 >= kRingInner * kRingInner && d2 <= kRingOuter * kRingOuter)
                around = std::max(around, e);
        }
    if (peak <= around + 1)
        return std::nullopt;
    return (peak + around + 1) / 2;
}

} // namespace markora
