#pragma once

#include "mesh_builder.h"

#include <string>
#include <vector>

namespace bonegen {

/// One generated mesh: the file it goes to, its pivot (the joint it turns about) and shape.
struct BoneMesh {
    std::string file;
    Vec3 pivot;
    MeshBuilder mesh;
};

/// The 19 bone meshes of a standing figure facing +x, left leg towards −z, in millimetres
/// with the hip joints' midpoint at the origin.
std::vector<BoneMesh> BuildBones();

/// The text of the axis file: rotation axes and limits of bones 1 to 17.
std::string AxisFileText();

} // namespace bonegen
