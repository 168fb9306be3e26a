#pragma once

namespace skelvio {

class CBone;

/// What the main window shares with its view: the skeleton, the bone chosen at the last button
/// press, whether the scene must be rendered again, and whether axis lines are drawn.
struct SceneState {
    CBone* root = nullptr;
    CBone* selected = nullptr;
    bool redraw = false;
    bool showAxes = false;
};

} // namespace skelvio
