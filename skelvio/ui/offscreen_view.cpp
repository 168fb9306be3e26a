/*
 * Sets up a GL context that has no window, draws into a framebuffer object and reads the result
 * back as an image. Create returns only a fully prepared view: it leaves the context current and
 * the framebuffer bound, and Render, Pick and Image rely on that, as none of them binds anything
 * itself. Pick therefore reads the frame that Render last drew.
 */
#include "skelvio/ui/offscreen_view.h"

#include "skelvio/ui/gl_format.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

namespace skelvio {

COffscreenView::~COffscreenView()
{
    // The framebuffer's GL objects can be released only while their context is current, so it is
    // made current before m_fbo goes.
    if (m_context && m_surface)
        m_context->makeCurrent(m_surface.get());
    m_fbo.reset();
    if (m_context)
        m_context->doneCurrent();
}

std::unique_ptr<COffscreenView> COffscreenView::Create(int width, int height, QString* error)
{
    std::unique_ptr<COffscreenView> view(new COffscreenView);
    view->m_context = std::make_unique<QOpenGLContext>();
    view->m_context->setFormat(SkelvioGlFormat());
    view->m_surface = std::make_unique<QOffscreenSurface>();
    view->m_surface->setFormat(SkelvioGlFormat());
    view->m_surface->create();
    // A failure from here on returns nullptr, and the destructor cleans up the half-built view,
    // hence its null checks.
    if (!view->m_context->create() || !view->m_surface->isValid()
        || !view->m_context->makeCurrent(view->m_surface.get())) {
        *error = "cannot create an OpenGL context (is an X server running?)";
        return nullptr;
    }
    view->m_fbo = std::make_unique<QOpenGLFramebufferObject>(width, height,
                                                             QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!view->m_fbo->isValid() || !view->m_fbo->bind()) {
        *error = QString("cannot create a %1 x %2 framebuffer").arg(width).arg(height);
        return nullptr;
    }
    // InitGL and Resize issue GL calls, so they must follow makeCurrent.
    view->m_renderer.InitGL();
    view->m_renderer.Resize(width, height);
    return view;
}

void COffscreenView::Render(const CBone* root, const CCamera& camera, bool showAxes)
{
    m_renderer.Render(root, camera, showAxes);
    glFinish();
}

int COffscreenView::Pick(int x, int y, const CBone* root, const CCamera& camera, bool showAxes)
{
    return m_renderer.Pick(x, y, root, camera, showAxes);
}

QImage COffscreenView::Image() const
{
    // Opaque, as the window shows it: the clear colour's alpha of 0.5 is not a see-through background.
    return m_fbo->toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace skelvio
