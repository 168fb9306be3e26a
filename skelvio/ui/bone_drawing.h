#pragma once

namespace skelvio {

class CBone;
class CMesh;

/// Draws the subtree of `bone` in the current OpenGL context; the model-view matrix on entry
/// is the parent's frame. Each bone is drawn under its id as pick name.
void Draw(const CBone& bone, bool showAxes);
/// Draws the mesh's triangles, then its axis lines when `showAxes` is set.
void Draw(const CMesh& mesh, bool showAxes);
/// Draws the mesh's rotation axes as green, unlit lines through its origin.
void DrawAxisLines(const CMesh& mesh);

} // namespace skelvio
