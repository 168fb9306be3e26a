#pragma once

#include <array>

namespace markora {

/// Control ids of one stream, in SetControlIds order: the four panels' picture controls, the four
/// panels' group boxes, then the status caption, the trackbar and the play button.
using StreamControlIds = std::array<int, 11>;

inline constexpr StreamControlIds kStream1ControlIds{1002, 1003, 1004, 1005, 1036, 1037,
                                                     1038, 1039, 1016, 1010, 1043};
inline constexpr StreamControlIds kStream2ControlIds{1006, 1007, 1008, 1009, 1040, 1041,
                                                     1042, 1023, 1017, 1011, 1044};

} // namespace markora
