#pragma once

#include "skelvio/ui/scene_renderer.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace skelvio {

/// The view's drawing without a window: an OpenGL context on an off-screen surface rendering
/// into a framebuffer object of a fixed size. Needs a display connection (an X server).
class COffscreenView {
public:
    ~COffscreenView();

    /// The view of `width` × `height` pixels, or nullopt with `error` set when no OpenGL
    /// context or framebuffer can be made.
    static std::unique_ptr<COffscreenView> Create(int width, int height, QString* error);

    /// Renders the scene and waits until the frame is complete.
    void Render(const CBone* root, const CCamera& camera, bool showAxes);
    int Pick(int x, int y, const CBone* root, const CCamera& camera, bool showAxes);
    /// The last rendered frame, top row first, opaque.
    QImage Image() const;

private:
    COffscreenView() = default;

    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    CSceneRenderer m_renderer;
};

} // namespace skelvio
