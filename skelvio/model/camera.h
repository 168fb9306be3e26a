#pragma once

#include "skelvio/model/vector3.h"

namespace skelvio {

/// A look-at camera: the eye at `position` looks along `direction`; `target` is the point the
/// orbits turn about. The view applies it with gluLookAt(position, position + direction, up).
class CCamera {
public:
    CVector3 up{0, 1, 0};
    CVector3 right{1, 0, 0};
    CVector3 direction{0, 0, -1};
    CVector3 position{0, 0, 110};
    CVector3 target{0, 0, 0};

    /// Turns the eye about the target around the world's vertical axis (not `up`).
    void OrbitAroundUp(double degrees);
    /// Turns the eye about the target around the camera's current `right`, by −degrees.
    void OrbitAroundRight(double degrees);
    void Dolly(double d);
    void PanRight(double d);
    void PanUp(double d);

private:
    void Orbit(const CVector3& axis, double degrees);
};

} // namespace skelvio
