/*
 * Walks the bone tree depth first and draws it with fixed-function OpenGL, handing each bone's
 * mesh to the overload that draws triangles and optional axis lines. Drawing a bone changes the
 * current matrix without restoring it, so the caller pushes and pops around it.
 */
#include "skelvio/ui/bone_drawing.h"

#include "skelvio/model/bone.h"
#include "skelvio/model/mesh.h"

#include <GL/gl.h>

namespace skelvio {

void Draw(const CBone& bone, bool showAxes)
{
    glMultMatrixf(bone.offsetMatrix().data());
    // OpenGL applies the last multiplied matrix first: vertices are rotated, then offset.
    glMultMatrixf(bone.rotationMatrix().data());
    if (bone.highlighted) {
        // Saves the material state, so the highlight ends with this bone and does not reach its
        // children.
        glPushAttrib(GL_LIGHTING_BIT);
        glColor3fv(bone.color.data());
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    glLoadName(static_cast<GLuint>(bone.id));
    Draw(bone.mesh, showAxes);
    if (bone.highlighted) {
        glDisable(GL_COLOR_MATERIAL);
        glPopAttrib();
    }
    for (const auto& child : bone.children()) {
        glPushMatrix();
        Draw(*child, showAxes);
        glPopMatrix();
    }
}

void Draw(const CMesh& mesh, bool showAxes)
{
    glBegin(GL_TRIANGLES);
    for (const MeshFace& face : mesh.faces)
        for (int corner = 0; corner < 3; ++corner) {
            glNormal3fv(mesh.normals[face.normal[corner]].data());
            glVertex3fv(mesh.vertices[face.vertex[corner]].data());
        }
    glEnd();
    if (showAxes)
        DrawAxisLines(mesh);
}

void DrawAxisLines(const CMesh& mesh)
{
    static const GLfloat green[] = {0.0f, 1.0f, 0.0f};
    glColor3fv(green);
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    for (const BoneAxis& a : mesh.axisLines) {
        // An axis of length 1 gives a line of length 16, centred on the origin.
        glVertex3f(-8 * a.x, -8 * a.y, -8 * a.z);
        glVertex3f(8 * a.x, 8 * a.y, 8 * a.z);
    }
    glEnd();
    glEnable(GL_LIGHTING);
}

} // namespace skelvio
