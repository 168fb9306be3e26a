#pragma once

#include <array>
#include <string>

namespace markora {

/// The main window's controls of one stream, by the ids of the dialog template.
struct StreamControlIds {
    std::array<int, 4> panels{};       ///< the four panels' picture controls
    std::array<int, 4> panelFrames{};  ///< the group boxes around them
    int caption = 0;                   ///< the stream's group box; its caption tells the stream's state
    int trackbar = 0;
    int prev = 0;
    int next = 0;
    int edit = 0;                      ///< the frame number Go moves to
    int go = 0;
    int play = 0;
};

inline constexpr StreamControlIds kStream1ControlIds{.panels = {1002, 1003, 1004, 1005},
                                                     .panelFrames = {1036, 1037, 1038, 1039},
                                                     .caption = 1016,
                                                     .trackbar = 1010,
                                                     .prev = 1013,
                                                     .next = 1012,
                                                     .edit = 1032,
                                                     .go = 1033,
                                                     .play = 1043};
inline constexpr StreamControlIds kStream2ControlIds{.panels = {1006, 1007, 1008, 1009},
                                                     .panelFrames = {1040, 1041, 1042, 1023},
                                                     .caption = 1017,
                                                     .trackbar = 1011,
                                                     .prev = 1015,
                                                     .next = 1014,
                                                     .edit = 1034,
                                                     .go = 1035,
                                                     .play = 1044};

/// The controls of stream n (1 or 2).
inline const StreamControlIds& ControlIdsOf(int n) { return n == 1 ? kStream1ControlIds : kStream2ControlIds; }

/// The Play button's text while its stream stands, and while it plays.
inline constexpr char kPlayText[] = "Play";
inline constexpr char kPauseText[] = "Pause";

/// The caption of stream n's group box until a recording is opened in it.
inline std::string NotLoadedCaption(int n) { return "Sequence No. " + std::to_string(n) + " - Not loaded"; }

} // namespace markora
