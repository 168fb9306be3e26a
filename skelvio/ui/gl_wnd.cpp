#include "skelvio/ui/gl_wnd.h"

#include "common/prompt.h"
#include "skelvio/model/bone.h"
#include "skelvio/ui/gl_format.h"
#include "skelvio/ui/scene_state.h"
#include "uikit/mouse_flags.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QTimer>

#include <array>

namespace skelvio {

namespace {

const std::array<float, 4> kHoverColour = {0.17f, 0.55f, 0.97f, 1.0f};
const std::array<float, 4> kWhite = {1.0f, 1.0f, 1.0f, 1.0f};

CBone* FindBone(CBone* root, int id)
{
    return root && id != 0 ? root->Find(id) : nullptr;
}

} // namespace

CglWnd::CglWnd(SceneState& scene, common::Prompt& prompt, QWidget* parent)
    : QOpenGLWidget(parent), m_scene(scene), m_prompt(prompt)
{
    setFormat(SkelvioGlFormat());
    // The frame stays in the framebuffer between paints: picking reads its pixels.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // The main window routes the mouse (with its own coordinate shift), so events pass through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ResetCamera();
}

CglWnd::~CglWnd() = default;

bool CglWnd::event(QEvent* e)
{
    const bool handled = QOpenGLWidget::event(e);
    if (e->type() == QEvent::Paint && !m_contextChecked && isVisible()) {
        m_contextChecked = true;
        if (!context() || !context()->isValid())
            QTimer::singleShot(0, this, [this] { m_prompt.Tell(common::Prompt::Icon::Error, "Error", "SetPixelformat Failed!", {}); });
    }
    return handled;
}

void CglWnd::initializeGL()
{
    m_renderer.InitGL();
}

void CglWnd::resizeGL(int width, int height)
{
    m_renderer.Resize(width, height);
    m_frameReady = false;
}

void CglWnd::paintGL()
{
    if (!m_frameReady)
        m_renderer.Render(m_scene.root, m_camera, m_scene.showAxes);
    m_frameReady = false;
}

void CglWnd::Render()
{
    // Drawn at once, so the next pick tests the pixel of this frame; Qt puts it on screen.
    if (!context() || !context()->isValid())
        return;
    makeCurrent();
    m_renderer.Render(m_scene.root, m_camera, m_scene.showAxes);
    doneCurrent();
    m_frameReady = true;
    update();
}

int CglWnd::Pick(int x, int y)
{
    if (!context() || !context()->isValid())
        return 0;
    makeCurrent();
    const int id = m_renderer.Pick(x, y, m_scene.root, m_camera, m_scene.showAxes);
    doneCurrent();
    return id;
}

void CglWnd::Hover(int x, int y)
{
    if (CBone* bone = FindBone(m_scene.root, Pick(x, y))) {
        if (bone != m_hovered) {
            m_scene.redraw = true;
            bone->color = kHoverColour;
            bone->highlighted = true;
            if (m_hovered) {
                m_hovered->highlighted = false;
                m_hovered->color = kWhite;
            }
            m_hovered = bone;
        }
    } else if (m_hovered) {
        m_hovered->highlighted = false;
        m_hovered = nullptr;
        m_scene.redraw = true;
    }
}

template <class Move> void CglWnd::Drag(int x, int y, Move move)
{
    if (lastX != -1) {
        move();
        m_scene.redraw = true;
    }
    lastX = x;
    lastY = y;
}

void CglWnd::OnMouseMove(unsigned flags, int x, int y)
{
    if (flags == 0)
        Hover(x, y);

    const bool left = flags & uikit::kLeftButton;
    const bool right = flags & uikit::kRightButton;
    const bool ctrl = flags & uikit::kControlKey;
    CBone* s = m_scene.selected;
    CBone* root = m_scene.root;
    if (s) {
        if (left && !right && ctrl && s == root) {
            Drag(x, y, [&] {
                const float dy = static_cast<float>(lastY - y) * 0.1f;
                root->Translate({static_cast<float>(lastX - x) * 0.1f, dy, 0.0f}, false);
                const std::pair<int, float> bends[] = {{2, 3}, {3, 3}, {4, -5}, {5, -5}, {6, 5}, {7, 5}};
                for (const auto& [id, factor] : bends)
                    if (CBone* bone = root->Find(id))
                        bone->Rotate(dy * factor, 0);
            });
        } else if (left && !right) {
            Drag(x, y, [&] { s->Rotate(static_cast<float>(y - lastY), 0); });
        } else if (right && !left) {
            Drag(x, y, [&] { s->Rotate(static_cast<float>(lastY - y), 1); });
        } else if (left && right) {
            Drag(x, y, [&] { s->Rotate(static_cast<float>(lastY - y), 2); });
        } else {
            lastX = lastY = -1;
        }
    } else if (left) {
        Drag(x, y, [&] {
            m_camera.OrbitAroundUp((x - lastX) * -0.6);
            m_camera.OrbitAroundRight((y - lastY) * 0.6);
        });
    } else if (right) {
        Drag(x, y, [&] {
            m_camera.PanRight((x - lastX) * 0.3);
            m_camera.PanUp((y - lastY) * 0.3);
        });
    } else {
        lastX = lastY = -1;
    }
}

void CglWnd::OnButtonDown(unsigned, int x, int y)
{
    m_scene.selected = FindBone(m_scene.root, Pick(x, y));
}

void CglWnd::OnButtonUp(unsigned flags, int x, int y)
{
    if (Pick(x, y) == 0 && m_hovered && flags == 0) {
        m_hovered->highlighted = false;
        m_hovered = nullptr;
        m_scene.redraw = true;
    }
}

void CglWnd::OnMouseWheel(unsigned, int delta, int, int)
{
    m_camera.Dolly(static_cast<qint16>(delta) < 0 ? -4.0 : 4.0);
}

void CglWnd::ResetCamera()
{
    m_camera = CCamera();
}

} // namespace skelvio
