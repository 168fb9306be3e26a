#pragma once

#include "skelvio/model/vector3.h"

namespace skelvio {

/// Rotation by an angle in degrees, counter-clockwise about a unit axis (Rodrigues' formula).
class CRotationMatrix {
public:
    CRotationMatrix(const CVector3& axis, double degrees);

    /// The matrix times `v` taken as a column vector.
    CVector3 operator*(const CVector3& v) const;
    double operator()(int row, int column) const { return m[row][column]; }

private:
    double m[3][3];
};

} // namespace skelvio
