#pragma once

#include <array>

namespace markora {

/// Control ids of one stream in the order SetControlIds takes them: four panel statics, four
/// panel group boxes, the status group box, the trackbar, the Play button.
using StreamControlIds = std::array<int, 11>;

inline constexpr StreamControlIds kStream1Ids{1002, 1003, 1004, 1005, 1036, 1037,
                                              1038, 1039, 1016, 1010, 1043};
inline constexpr StreamControlIds kStream2Ids{1006, 1007, 1008, 1009, 1040, 1041,
                                              1042, 1023, 1017, 1011, 1044};

inline constexpr int kStream1Caption = kStream1Ids[8];
inline constexpr int kStream2Caption = kStream2Ids[8];
inline constexpr int kStream1Trackbar = kStream1Ids[9];
inline constexpr int kStream2Trackbar = kStream2Ids[9];
inline constexpr int kStream1Play = kStream1Ids[10];
inline constexpr int kStream2Play = kStream2Ids[10];

} // namespace markora
