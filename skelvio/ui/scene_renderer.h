#pragma once

namespace skelvio {

class CBone;
class CCamera;

/// The fixed-function drawing of the skeleton and the selection-mode picking, for whatever
/// OpenGL context is current (the window's view or an off-screen one).
class CSceneRenderer {
public:
    /// Shading, depth test, back-face culling and the one directional light.
    void InitGL();
    /// Viewport and a 45-degree perspective; a height of 0 counts as 1.
    void Resize(int width, int height);
    /// Clears colour and depth and draws the skeleton as `camera` sees it.
    void Render(const CBone* root, const CCamera& camera, bool showAxes);
    /// The id of the nearest bone under the 5 × 5 pixels around (x, y) (origin top left) of
    /// the last rendered frame, or 0. The black background is recognised from the frame's
    /// pixel without a selection pass.
    int Pick(int x, int y, const CBone* root, const CCamera& camera, bool showAxes);

private:
    void DrawScene(const CBone* root, const CCamera& camera, bool showAxes);

    int m_lastPicked = 0;
};

} // namespace skelvio
