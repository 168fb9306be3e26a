#pragma once

namespace analyser {

/// The main window's controls by the ids of the dialog template.
struct AnalyserControlIds {
    int quit = 0;
    int zoomIn = 0;
    int zoomOut = 0;
    int visibility = 0;
    int adjustGait = 0;
    int arrow = 0;
    int addGait = 0;
    int removeGait = 0;
    int displayCoordinates = 0;
    int graphArea = 0;
    int coordinates = 0;  ///< the read-out beside the pointer
    int showValues = 0;
    int reset = 0;
    int gaitList = 0;
};

inline constexpr AnalyserControlIds kAnalyserControlIds{.quit = 1,
                                                        .zoomIn = 1000,
                                                        .zoomOut = 1001,
                                                        .visibility = 1005,
                                                        .adjustGait = 1006,
                                                        .arrow = 1008,
                                                        .addGait = 1010,
                                                        .removeGait = 1011,
                                                        .displayCoordinates = 1014,
                                                        .graphArea = 1015,
                                                        .coordinates = 1017,
                                                        .showValues = 1018,
                                                        .reset = 1019,
                                                        .gaitList = 1048};

} // namespace analyser
