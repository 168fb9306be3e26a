#pragma once

#include "skelvio/model/bone_axis.h"
#include "skelvio/model/matrix4.h"
#include "skelvio/model/mesh.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace skelvio {

/// One bone of the skeleton tree: its mesh, its placement in the parent's frame, its
/// accumulated rotation about its pivot and its rotation axes with limits. The matrices are
/// formed in software exactly as the OpenGL calls would form them.
class CBone {
public:
    explicit CBone(CMesh mesh = {});

    /// Appends a child and returns it.
    CBone& AddChild(std::unique_ptr<CBone> bone);
    /// Appends the axis with an angle and snapshot of 0, and its line to the mesh.
    void AddAxis(const BoneAxis& axis);

    /// offsetMatrix ← offsetMatrix × T(p), or T(−p) when `negated`.
    void Translate(const Vec3f& point, bool negated);
    /// rotationMatrix ← rotationMatrix × R(angle, axis), without limits.
    void ApplyRotation(float angle, const BoneAxis& axis);
    /// The limited rotation step about axis k: the pose changes only through this. An index
    /// the bone does not have, or a step that is not a finite number, does nothing.
    void Rotate(float step, int k);

    /// The bone with this id in the subtree (depth first, pre-order), or null.
    CBone* Find(int boneId);
    const CBone* Find(int boneId) const;

    /// Rotation back to the identity and every angle to 0; offset and snapshot stay.
    void ResetRotation();
    /// snapshot ← angles.
    void TakeSnapshot();

    const Matrix4& offsetMatrix() const { return m_offset; }
    const Matrix4& rotationMatrix() const { return m_rotation; }
    /// offsetMatrix × rotationMatrix: the bone's frame in its parent's frame.
    Matrix4 LocalMatrix() const { return m_offset * m_rotation; }

    const std::vector<std::unique_ptr<CBone>>& children() const { return m_children; }
    const std::vector<BoneAxis>& axes() const { return m_axes; }
    const std::vector<float>& angles() const { return m_angles; }
    const std::vector<float>& snapshot() const { return m_snapshot; }

    CMesh mesh;
    int id = 0;
    bool highlighted = false;
    /// Used only while highlighted.
    std::array<float, 4> color{1.0F, 1.0F, 1.0F, 1.0F};

private:
    Matrix4 m_offset;
    Matrix4 m_rotation;
    std::vector<std::unique_ptr<CBone>> m_children;
    std::vector<BoneAxis> m_axes;
    std::vector<float> m_angles;
    std::vector<float> m_snapshot;
};

/// Calls `visit` for every bone of the subtree in drawing order with its model matrix:
/// `parent` × offset × rotation, accumulated down the tree.
void VisitModelMatrices(const CBone& bone, const Matrix4& parent,
                        const std::function<void(const CBone&, const Matrix4&)>& visit);

} // namespace skelvio
