#pragma once

#include "skelvio/model/camera.h"
#include "skelvio/ui/scene_renderer.h"

#include <QOpenGLWidget>

namespace common {
class Prompt;
}

namespace skelvio {

class CBone;
class CSkelvioDocument;

/// The OpenGL view of the document's skeleton: draws it, owns the camera, highlights the bone
/// under the pointer and turns mouse drags into posing of the document and camera moves. It
/// takes no mouse input itself: the main window calls its mouse operations with points in the
/// view's coordinates.
class CglWnd : public QOpenGLWidget {
    Q_OBJECT
public:
    CglWnd(CSkelvioDocument& document, common::Prompt& prompt, QWidget* parent = nullptr);
    ~CglWnd() override;

    /// Draws the scene now (once the view has its context) and has it shown.
    void Render();
    /// The id of the bone under (x, y) in the last rendered frame, or 0.
    int Pick(int x, int y);

    void OnMouseMove(unsigned flags, int x, int y);
    void OnButtonDown(unsigned flags, int x, int y);
    void OnButtonUp(unsigned flags, int x, int y);
    void OnMouseWheel(unsigned flags, int delta, int x, int y);
    void ResetCamera();

    const CCamera& Camera() const { return m_camera; }
    /// The highlighted bone under the pointer, or null.
    CBone* Hovered() const;

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    bool event(QEvent* event) override;

private:
    void Hover(int x, int y);
    void ClearHover();
    /// Applies `move` when a drag point is known, then keeps (x, y) as the drag point.
    template <class Move> void Drag(int x, int y, Move move);

    CSkelvioDocument& m_document;
    common::Prompt& m_prompt;
    CSceneRenderer m_renderer;
    CCamera m_camera;
    int lastX = -1;
    int lastY = -1;
    /// By id, so a skeleton the document replaces or releases leaves nothing dangling.
    int m_hoveredId = 0;
    bool m_contextChecked = false;
    /// Render() has drawn the frame that the next paint shows.
    bool m_frameReady = false;
};

} // namespace skelvio
