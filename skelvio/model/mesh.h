#pragma once

#include "skelvio/model/bone_axis.h"
#include "skelvio/model/matrix4.h"

#include "common/status.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace skelvio {

/// One triangle: vertex index of corners 1, 2, 3, then normal index of corners 1, 2, 3.
struct MeshFace {
    std::int32_t vertex[3] = {0, 0, 0};
    std::int32_t normal[3] = {0, 0, 0};
};

/// Scene units per unit of the mesh files.
inline constexpr float kMeshScale = 0.06698F;

/// The triangles of one bone, relative to its pivot and in scene units, ready to be drawn.
class CMesh {
public:
    /// Fills an empty mesh from an OBJ file. A file that cannot be opened gives CannotOpen
    /// with the message the program prints before it ends with status 1; a face that points
    /// outside the vertex or normal arrays rejects the file. On failure the mesh stays empty.
    common::Status LoadObj(const std::filesystem::path& path);

    std::vector<Vec3f> vertices;
    /// As read, negated; not scaled, not normalised.
    std::vector<Vec3f> normals;
    std::vector<MeshFace> faces;
    /// The bone's pivot in scene units, in the coordinates of the modelling file.
    Vec3f pivot{0.0F, 0.0F, 0.0F};
    /// The owning bone's axes, kept for drawing them; the limits are 0 here.
    std::vector<BoneAxis> axisLines;
};

} // namespace skelvio
