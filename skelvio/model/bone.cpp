/*
 * Keeps the pose of a bone tree as an offset and an accumulated rotation matrix per bone, beside
 * the angle reached about each axis. Rotate limits a step and hands it to ApplyRotation, which
 * multiplies it into the matrix; VisitModelMatrices chains the matrices from parent to child.
 */
#include "skelvio/model/bone.h"

#include <cmath>
#include <utility>

namespace skelvio {

CBone::CBone(CMesh mesh) : mesh(std::move(mesh)) {}

CBone& CBone::AddChild(std::unique_ptr<CBone> bone)
{
    m_children.push_back(std::move(bone));
    return *m_children.back();
}

void CBone::AddAxis(const BoneAxis& axis)
{
    // The three lists grow together, so one index k finds an axis, its angle and its snapshot.
    m_axes.push_back(axis);
    m_angles.push_back(0.0F);
    m_snapshot.push_back(0.0F);
    mesh.axisLines.push_back({axis.x, axis.y, axis.z, 0.0F, 0.0F});
}

void CBone::Translate(const Vec3f& point, bool negated)
{
    const float sign = negated ? -1.0F : 1.0F;
    m_offset = m_offset * Matrix4::Translation({sign * point[0], sign * point[1], sign * point[2]});
}

void CBone::ApplyRotation(float angle, const BoneAxis& axis)
{
    // Leaves m_angles alone; a turn that has to count against the limits goes through Rotate.
    m_rotation = m_rotation * Matrix4::Rotation(angle, {axis.x, axis.y, axis.z});
}

void CBone::Rotate(float step, int k)
{
    if (k < 0 || static_cast<std::size_t>(k) >= m_axes.size() || !std::isfinite(step))
        return;
    const BoneAxis& axis = m_axes[k];
    float& angle = m_angles[k];
    // With limits −10 to 45 and an angle of 40, a step of 10 aims at 50, so only the remaining 5
    // degrees are applied and the angle ends at 45.
    const float target = angle + step;
    const bool unlimited = axis.lower == 0.0F && axis.upper == 0.0F;
    if (unlimited || (axis.lower <= target && target <= axis.upper)) {
        ApplyRotation(step, axis);
        angle = target;
    } else if (target < axis.lower) {
        ApplyRotation(axis.lower - angle, axis);
        angle = axis.lower;
    } else {
        ApplyRotation(axis.upper - angle, axis);
        angle = axis.upper;
    }
}

CBone* CBone::Find(int boneId)
{
    return const_cast<CBone*>(std::as_const(*this).Find(boneId));
}

const CBone* CBone::Find(int boneId) const
{
    if (id == boneId)
        return this;
    for (const auto& child : m_children) {
        if (const CBone* found = child->Find(boneId))
            return found;
    }
    return nullptr;
}

void CBone::ResetRotation()
{
    m_rotation = Matrix4();
    for (float& angle : m_angles)
        angle = 0.0F;
}

void CBone::TakeSnapshot()
{
    m_snapshot = m_angles;
}

void VisitModelMatrices(const CBone& bone, const Matrix4& parent,
                        const std::function<void(const CBone&, const Matrix4&)>& visit)
{
    // The rotation stands right of the offset, so the bone turns about its own pivot, and its
    // children follow both.
    const Matrix4 model = parent * bone.offsetMatrix() * bone.rotationMatrix();
    visit(bone, model);
    for (const auto& child : bone.children())
        VisitModelMatrices(*child, model, visit);
}

} // namespace skelvio
