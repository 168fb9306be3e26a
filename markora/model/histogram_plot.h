#pragma once

#include <cstdint>
#include <vector>

namespace markora {

class CFrameImage;

inline constexpr int kHistogramPlotWidth = 255;
inline constexpr int kHistogramPlotHeight = 192;

/// The histogram picture of a frame: 255 x 192 pixels of 4 bytes (blue, green, red, 0), top
/// row first, white, with one dot per bin and channel at row 191 - counter / (max div 80),
/// blue first, then green, then red. A channel whose largest counter is below 80 is stretched
/// so that its largest counter stands 80 rows up, as the smallest peak of any other picture
/// does; an empty channel lies on the bottom row.
std::vector<std::uint8_t> HistogramPlot(const CFrameImage& image);

} // namespace markora
