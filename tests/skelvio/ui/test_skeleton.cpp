/*
 * Builds a skeleton of cubes whose positions and sizes are round numbers, so tests can work out by
 * hand where a bone appears and how far it turns.
 */
#include "test_skeleton.h"

namespace skelvio::test {

// The bits of a corner's index choose the signs of x, y and z: corner 5 is (+, -, +). Each side
// becomes two triangles that share one normal, whose index `n` is taken before it is added.
std::unique_ptr<CBone> CubeBone(int id, float half, std::array<float, 3> at)
{
    CMesh mesh;
    for (int i = 0; i < 8; ++i)
        mesh.vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    // Outward normal of each side (stored negated), and its corners counter-clockwise from outside.
    const struct {
        std::array<float, 3> outward;
        int corners[4];
    } sides[] = {
        {{1, 0, 0}, {1, 3, 7, 5}}, {{-1, 0, 0}, {0, 4, 6, 2}}, {{0, 1, 0}, {2, 6, 7, 3}},
        {{0, -1, 0}, {0, 1, 5, 4}}, {{0, 0, 1}, {4, 5, 7, 6}}, {{0, 0, -1}, {0, 2, 3, 1}},
    };
    for (const auto& side : sides) {
        const int n = static_cast<int>(mesh.normals.size());
        mesh.normals.push_back({-side.outward[0], -side.outward[1], -side.outward[2]});
        const int* c = side.corners;
        mesh.faces.push_back({{c[0], c[1], c[2]}, {n, n, n}});
        mesh.faces.push_back({{c[0], c[2], c[3]}, {n, n, n}});
    }
    auto bone = std::make_unique<CBone>(std::move(mesh));
    bone->id = id;
    bone->Translate(at, false);
    for (const BoneAxis axis : {BoneAxis{1, 0, 0, -90, 90}, BoneAxis{0, 1, 0, -90, 90}, BoneAxis{0, 0, 1, -90, 90}})
        bone->AddAxis(axis);
    return bone;
}

std::unique_ptr<CBone> CubeSkeleton()
{
    auto pelvis = CubeBone(1, 6, {0, 0, 0});
    for (const float side : {-20.0f, 20.0f}) {
        // Side -20 gives the ids 2, 4 and 6 down the leg, side 20 gives 3, 5 and 7.
        const int femurId = side < 0 ? 2 : 3;
        CBone& femur = pelvis->AddChild(CubeBone(femurId, 4, {side, 0, 0}));
        CBone& lower = femur.AddChild(CubeBone(femurId + 2, 4, {0, -12, 0}));
        lower.AddChild(CubeBone(femurId + 4, 3, {0, -12, 0}));
    }
    return pelvis;
}

} // namespace skelvio::test
