/*
 * Moves a look-at camera either by turning the eye and its axes together about the target, or by
 * shifting it along those axes.
 */
#include "skelvio/model/camera.h"

#include "skelvio/model/rotation_matrix.h"

namespace skelvio {

void CCamera::Orbit(const CVector3& axis, double degrees)
{
    const CRotationMatrix m(axis, degrees);
    const CVector3 rel = position - target;
    position = position + (m * rel - rel);
    right = (m * right).Normalized();
    direction = m * direction;
    up = (m * up).Normalized();
}

void CCamera::OrbitAroundUp(double degrees)
{
    Orbit({0, 1, 0}, degrees);
}

void CCamera::OrbitAroundRight(double degrees)
{
    Orbit(right, -degrees);
}

void CCamera::Dolly(double d)
{
    // The target stays, so later orbits can have another radius.
    position = position + direction * d;
}

void CCamera::PanRight(double d)
{
    // A positive d moves eye and target against `right`, so the scene shifts to the right.
    position = position + right * -d;
    target = target + right * -d;
}

void CCamera::PanUp(double d)
{
    position = position + up * d;
    target = target + up * d;
}

} // namespace skelvio
