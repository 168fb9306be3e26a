/*
 * Draws the bone tree with fixed-function OpenGL and finds the bone under a pixel by drawing it
 * again in selection mode. Render and Pick share DrawScene, so both see the same geometry. InitGL
 * and Resize must have run in the current context first, and Pick reads the pixels of a frame
 * already rendered.
 */
#include "skelvio/ui/scene_renderer.h"

#include "skelvio/model/bone.h"
#include "skelvio/model/camera.h"
#include "skelvio/ui/bone_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>

namespace skelvio {

namespace {

// Four words per hit record (one name each) and one record per bone at most: room for 64 bones,
// so a crowded spot under the pointer never overflows the buffer into "no bone".
constexpr int kSelectionWords = 256;

void ApplyCamera(const CCamera& c)
{
    // gluLookAt wants a point to look at, not a direction: position (0, 0, 5) with direction (0,
    // 0, -1) gives (0, 0, 4).
    const CVector3 centre = c.position + c.direction;
    gluLookAt(c.position.x, c.position.y, c.position.z, centre.x, centre.y, centre.z, c.up.x, c.up.y, c.up.z);
}

} // namespace

void CSceneRenderer::InitGL()
{
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position by the modelview matrix of that moment; with the identity
    // loaded, the light stays fixed to the viewer. The fourth component 0 makes it directional.
    glLoadIdentity();
    const GLfloat direction[] = {0.0f, 0.0f, -1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
}

void CSceneRenderer::Resize(int width, int height)
{
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / height, 0.1f, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CSceneRenderer::DrawScene(const CBone* root, const CCamera& camera, bool showAxes)
{
    // Resets whichever matrix is current, so callers must leave GL_MODELVIEW selected, as Resize
    // and Pick do.
    glLoadIdentity();
    ApplyCamera(camera);
    if (root)
        Draw(*root, showAxes);
}

void CSceneRenderer::Render(const CBone* root, const CCamera& camera, bool showAxes)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawScene(root, camera, showAxes);
}

int CSceneRenderer::Pick(int x, int y, const CBone* root, const CCamera& camera, bool showAxes)
{
    std::array<GLuint, kSelectionWords> buffer{};
    glSelectBuffer(kSelectionWords, buffer.data());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLint vh = viewport[3];

    GLubyte rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, vh - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    if (rgb[0] + rgb[1] + rgb[2] == 0)
        return 0;
    // A pixel with only blue in it answers with the previous pick and skips the selection pass.
    if (rgb[0] + rgb[1] == 0)
        return m_lastPicked;

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glInitNames();
    // Loading a name needs an entry on the stack to replace, so one is pushed first.
    glPushName(0);
    glLoadIdentity();
    // The pick matrix must come before the perspective, which has to match Resize's for the hits
    // to fit the picture.
    gluPickMatrix(x, vh - y, 5, 5, viewport);
    gluPerspective(45.0, static_cast<double>(viewport[2] - viewport[0]) / (viewport[3] - viewport[1]), 0.1, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    // The selection pass draws only: the frame under the pointer stays for the next pixel test.
    DrawScene(root, camera, showAxes);
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // A negative count means the buffer overflowed; it counts as no hit.
    if (hits <= 0)
        return 0;
    // A record holds name count, nearest depth, farthest depth and name. With nearest depths 900
    // and 400, the second record's name wins; on a tie the earlier one stays.
    GLuint name = buffer[3];
    GLuint nearest = buffer[1];
    for (GLint i = 1; i < hits; ++i) {
        const GLuint* record = &buffer[4 * i];
        if (record[1] < nearest) {
            nearest = record[1];
            name = record[3];
        }
    }
    m_lastPicked = static_cast<int>(name);
    return m_lastPicked;
}

} // namespace skelvio
