#pragma once

namespace analyser {

/// The main window's controls by the ids of the dialog template.
struct AnalyserControlIds {
    int quit = 1;
    int zoomIn = 1000;
    int zoomOut = 1001;
    int visibility = 1005;
    int adjustGait = 1006;
    int arrow = 1008;
    int addGait = 1010;
    int removeGait = 1011;
    int displayCoordinates = 1014;
    int graphArea = 1015;
    int coordinates = 1017;  ///< the read-out beside the pointer
    int showValues = 1018;
    int reset = 1019;
    int gaitList = 1048;
};

inline constexpr AnalyserControlIds kAnalyserControlIds{};

} // namespace analyser
