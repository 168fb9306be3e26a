/*
 * Fills a 3x3 matrix once from an axis and an angle; multiplying then only reads it.
 */
#include "skelvio/model/rotation_matrix.h"

#include <cmath>

namespace skelvio {

CRotationMatrix::CRotationMatrix(const CVector3& a, double degrees)
{
    const double t = degrees * 0.01745329252111111;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const double k = 1.0 - c;
    // The axis is not normalised here, so another length also scales the result. Axis (0, 0, 1)
    // with 90 degrees turns (1, 0, 0) into about (0, 1, 0).
    m[0][0] = c + k * a.x * a.x;
    m[0][1] = k * a.x * a.y - a.z * s;
    m[0][2] = k * a.x * a.z + a.y * s;
    m[1][0] = k * a.x * a.y + a.z * s;
    m[1][1] = c + k * a.y * a.y;
    m[1][2] = k * a.y * a.z - a.x * s;
    m[2][0] = k * a.x * a.z - a.y * s;
    m[2][1] = k * a.y * a.z + a.x * s;
    m[2][2] = c + k * a.z * a.z;
}

CVector3 CRotationMatrix::operator*(const CVector3& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

} // namespace skelvio
