/*
 * Shows the document's skeleton and turns pointer calls into highlights, selection, posing and
 * camera moves. Pick finds the bone under a point: moves without buttons use it to highlight, a
 * press uses it to select, and later moves drag the selected bone or, with none selected, the
 * camera. Drags and hover changes only ask the document for a render; Render draws the frame,
 * which paintGL then shows without drawing again.
 */
#include "skelvio/ui/gl_wnd.h"

#include "common/prompt.h"
#include "skelvio/model/bone.h"
#include "skelvio/model/bone_id.h"
#include "skelvio/model/skelvio_document.h"
#include "skelvio/ui/gl_format.h"
#include "uikit/mouse_flags.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QTimer>

#include <array>

namespace skelvio {

namespace {

const std::array<float, 4> kHoverColour = {0.17f, 0.55f, 0.97f, 1.0f};
const std::array<float, 4> kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
// Drags per pixel: scene units the model moves, degrees the camera orbits, units it pans. A
// bone turns by one degree a pixel.
constexpr float kMovePerPixel = 0.1f;
constexpr double kOrbitPerPixel = 0.6;
constexpr double kPanPerPixel = 0.3;

} // namespace

CglWnd::CglWnd(CSkelvioDocument& document, common::Prompt& prompt, QWidget* parent)
    : QOpenGLWidget(parent), m_document(document), m_prompt(prompt)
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
    // The context exists only once the widget has been shown, so it is checked once, after the
    // first visible paint. The message waits for the event loop so that it does not open inside
    // paint handling.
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
    // A frame drawn for the old size must not be shown, so the next paint draws anew.
    m_frameReady = false;
}

void CglWnd::paintGL()
{
    if (!m_frameReady)
        m_renderer.Render(m_document.Root(), m_camera, m_document.ShowAxes());
    // Valid for one paint: a later one that Render() did not prepare draws the scene itself.
    m_frameReady = false;
}

void CglWnd::Render()
{
    // Drawn at once, so the next pick tests the pixel of this frame; Qt puts it on screen.
    if (!context() || !context()->isValid())
        return;
    makeCurrent();
    m_renderer.Render(m_document.Root(), m_camera, m_document.ShowAxes());
    doneCurrent();
    m_frameReady = true;
    update();
}

int CglWnd::Pick(int x, int y)
{
    if (!context() || !context()->isValid())
        return 0;
    makeCurrent();
    const int id = m_renderer.Pick(x, y, m_document.Root(), m_camera, m_document.ShowAxes());
    doneCurrent();
    return id;
}

CBone* CglWnd::Hovered() const
{
    return m_document.Bone(m_hoveredId);
}

void CglWnd::Hover(int x, int y)
{
    if (CBone* bone = m_document.Bone(Pick(x, y))) {
        if (bone->id != m_hoveredId) {
            m_document.RequestRender();
            bone->color = kHoverColour;
            bone->highlighted = true;
            // Hovered() still finds the old bone here, so m_hoveredId may change only after this
            // block.
            if (CBone* hovered = Hovered()) {
                hovered->highlighted = false;
                hovered->color = kWhite;
            }
            m_hoveredId = bone->id;
        }
    } else if (m_hoveredId != kNoBone) {
        ClearHover();
    }
}

void CglWnd::ClearHover()
{
    if (CBone* hovered = Hovered())
        hovered->highlighted = false;
    m_hoveredId = kNoBone;
    m_document.RequestRender();
}

// Steps are measured from the previous point: moves to x = 10, 15 and 18 give no step, then 5,
// then 3. move() reads lastX and lastY, so it must run before they are replaced.
template <class Move> void CglWnd::Drag(int x, int y, Move move)
{
    if (lastX != -1) {
        move();
        m_document.RequestRender();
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
    const CBone* s = m_document.Selected();
    if (s) {
        if (left && !right && ctrl && s == m_document.Root()) {
            Drag(x, y, [&] {
                // 20 pixels to the right pass -2.0 as the first value.
                m_document.MoveModel(static_cast<float>(lastX - x) * kMovePerPixel,
                                     static_cast<float>(lastY - y) * kMovePerPixel);
            });
        } else if (left && !right) {
            // Downward motion turns positively about this axis but negatively about the other two:
            // 5 pixels down give 5 degrees here, -5 there.
            Drag(x, y, [&] { m_document.TurnSelected(static_cast<float>(y - lastY), kFirstAxis); });
        } else if (right && !left) {
            Drag(x, y, [&] { m_document.TurnSelected(static_cast<float>(lastY - y), kSecondAxis); });
        } else if (left && right) {
            Drag(x, y, [&] { m_document.TurnSelected(static_cast<float>(lastY - y), kThirdAxis); });
        } else {
            // Forgets the drag point, so the next drag does not jump from where the last one
            // ended.
            lastX = lastY = -1;
        }
    } else if (left) {
        Drag(x, y, [&] {
            m_camera.OrbitAroundUp((x - lastX) * -kOrbitPerPixel);
            m_camera.OrbitAroundRight((y - lastY) * kOrbitPerPixel);
        });
    } else if (right) {
        Drag(x, y, [&] {
            m_camera.PanRight((x - lastX) * kPanPerPixel);
            m_camera.PanUp((y - lastY) * kPanPerPixel);
        });
    } else {
        lastX = lastY = -1;
    }
}

void CglWnd::OnButtonDown(unsigned, int x, int y)
{
    m_document.Select(Pick(x, y));
}

// No hover test runs while a button is held, so a drag that ends over empty space clears its
// highlight here.
void CglWnd::OnButtonUp(unsigned flags, int x, int y)
{
    if (Pick(x, y) == 0 && m_hoveredId != kNoBone && flags == 0)
        ClearHover();
}

void CglWnd::OnMouseWheel(unsigned, int delta, int, int)
{
    // Each call moves by 4 whatever the delta; the cast restores the sign of a 16-bit value held
    // in a larger int, so 65416 becomes -120.
    m_camera.Dolly(static_cast<qint16>(delta) < 0 ? -4.0 : 4.0);
}

void CglWnd::ResetCamera()
{
    m_camera = CCamera();
}

} // namespace skelvio
