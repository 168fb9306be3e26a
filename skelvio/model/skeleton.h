#pragma once

#include "skelvio/model/bone.h"
#include "skelvio/model/bone_id.h"

#include "common/status.h"

#include <array>
#include <filesystem>
#include <memory>

namespace skelvio {

/// One bone of the skeleton as it is built: id, mesh file (relative to the data root) and
/// the id of its parent (kNoBone for the root).
struct BoneLayout {
    int id;
    const char* file;
    int parentId;
};

/// The 19 bones in building order; every parent comes before its children.
inline constexpr std::array<BoneLayout, 19> kBoneLayout{{
    {kPelvis, "obj/pelvis.obj", kNoBone},
    {kLeftFemur, "obj/l_femur.obj", kPelvis},
    {kRightFemur, "obj/r_femur.obj", kPelvis},
    {kLeftLowerLeg, "obj/l_lower_leg.obj", kLeftFemur},
    {kRightLowerLeg, "obj/r_lower_leg.obj", kRightFemur},
    {kLeftTalus, "obj/l_talus.obj", kLeftLowerLeg},
    {kLeftFoot, "obj/l_foot.obj", kLeftTalus},
    {kRightTalus, "obj/r_talus.obj", kRightLowerLeg},
    {kRightFoot, "obj/r_foot.obj", kRightTalus},
    {kLeftToe1, "obj/l_toe1.obj", kLeftFoot},
    {kLeftToe2, "obj/l_toe2.obj", kLeftFoot},
    {kLeftToe3, "obj/l_toe3.obj", kLeftFoot},
    {kLeftToe4, "obj/l_toe4.obj", kLeftFoot},
    {kLeftToe5, "obj/l_toe5.obj", kLeftFoot},
    {kRightToe1, "obj/r_toe1.obj", kRightFoot},
    {kRightToe2, "obj/r_toe2.obj", kRightFoot},
    {kRightToe3, "obj/r_toe3.obj", kRightFoot},
    {kRightToe4, "obj/r_toe4.obj", kRightFoot},
    {kRightToe5, "obj/r_toe5.obj", kRightFoot},
}};

inline constexpr const char* kAxisFile = "obj/axes.def";
/// Where the root is placed.
inline constexpr Vec3f kPelvisPlacement{0.0F, 30.0F, 0.0F};

/// The folder that holds obj/: the program's folder when the meshes are there, else the
/// suite's data folder of an installed program, otherwise the working directory (an empty
/// path, so file names stay as "obj/pelvis.obj").
std::filesystem::path FindDataRoot(const std::filesystem::path& programDir);

/// Builds the tree from the meshes below `dataRoot`. A mesh that fails gives its status
/// (for a missing file the message the program prints before it ends with status 1) and
/// no tree.
common::Status BuildSkeleton(const std::filesystem::path& dataRoot, std::unique_ptr<CBone>& root);

/// Reads up to 17 entries of bone id, axis count and axes (x, y, z, lower, upper) and adds
/// the axes to the bones found from the root; axes of an unknown id are dropped. A value
/// that cannot be read keeps its starting value (0 for x, y, z and a count, -90 and 90 for
/// the limits), an axis cut by the end of the file is added with what it holds, and the
/// status then names the first such place; everything read stays added.
common::Status LoadAxes(CBone& root, const std::filesystem::path& path);

/// ResetRotation on the bones with ids 1 to 17.
void ResetModel(CBone& root);

} // namespace skelvio
