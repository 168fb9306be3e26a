#pragma once

#include "markora/model/red_blob_finder.h"

#include <array>
#include <cstdint>
#include <optional>

namespace markora {

/// Counter [e]: pixels whose red excess is e (0 also for every pixel not redder than both).
using ExcessHistogram = std::array<std::uint64_t, 256>;

/// Counts the red excess of every pixel of `picture` inside `roi` (the whole picture without).
void AddExcess(const BgraView& picture, const std::optional<PixelRect>& roi, ExcessHistogram& histogram);

/// The marker threshold of a recording from the red excess of its pixels. Where a bulk of the
/// picture is red (skin, wood, a beige wall), the bottom of the valley between the markers'
/// mode and that bulk, on a log scale since markers are a thousandth of the pixels; never above
/// half the markers' peak. Where under one pixel in a hundred is red, a quarter of the peak.
/// 1 … 255; 1 when nothing is redder than both other channels.
int ChooseThreshold(const ExcessHistogram& histogram);

/// The threshold that a click on a marker at (x, y) asks for: halfway between the marker's peak
/// (the reddest pixel within 6 pixels of the click) and the reddest of what surrounds it (the
/// ring 10 … 14 pixels out). Empty when the click finds nothing redder than its surroundings.
std::optional<int> ThresholdAtMarker(const BgraView& picture, int x, int y);

} // namespace markora
