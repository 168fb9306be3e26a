/*
 * Builds and multiplies column-major float matrices in software, with Rotation following the
 * arithmetic of glRotatef. Translation and Rotation start from the identity and leave the bottom
 * row at 0, 0, 0, 1, which lets Transform work out three rows and no w.
 */
#include "skelvio/model/matrix4.h"

#include <cmath>
#include <numbers>

namespace skelvio {

Matrix4::Matrix4() : m_m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Matrix4 Matrix4::Translation(const Vec3f& t)
{
    Matrix4 m;
    m.m_m[12] = t[0];
    m.m_m[13] = t[1];
    m.m_m[14] = t[2];
    return m;
}

Matrix4 Matrix4::Rotation(float degrees, const Vec3f& axis)
{
    Matrix4 m;
    auto at = [&m](int row, int column) -> float& { return m.m_m[4 * column + row]; };
    // Sine and cosine in double, then rounded, as Mesa forms them for glRotatef.
    const double radians = degrees * std::numbers::pi / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    const float x0 = axis[0];
    const float y0 = axis[1];
    const float z0 = axis[2];
    // About a coordinate axis the matrix is built directly, as Mesa does, to the same bits.
    const auto plane = [&](int i, int j, bool negative) {
        // Turns axis i towards axis j, or back for a negative axis. For 90 degrees about +z, s is
        // 1 and c about 0, so element (1, 0) is 1 and the point (1, 0, 0) goes to about (0, 1, 0).
        at(i, i) = c;
        at(j, j) = c;
        at(i, j) = negative ? s : -s;
        at(j, i) = negative ? -s : s;
    };
    if (x0 == 0.0F && y0 == 0.0F && z0 != 0.0F) {
        plane(0, 1, z0 < 0.0F);
        return m;
    }
    if (x0 == 0.0F && z0 == 0.0F && y0 != 0.0F) {
        // The pair is z then x, because a positive turn about y takes z towards x; swapping them
        // would reverse the turn.
        plane(2, 0, y0 < 0.0F);
        return m;
    }
    if (y0 == 0.0F && z0 == 0.0F && x0 != 0.0F) {
        plane(1, 2, x0 < 0.0F);
        return m;
    }
    const float length = std::sqrt(x0 * x0 + y0 * y0 + z0 * z0);
    // An all-zero axis fails the three tests above and ends here, before the divisions. The length
    // limit does not reach coordinate axes, which have already returned.
    if (length <= 1.0e-4F)
        return m;
    const float x = x0 / length;
    const float y = y0 / length;
    const float z = z0 / length;
    const float k = 1.0F - c;
    at(0, 0) = k * (x * x) + c;
    at(0, 1) = k * (x * y) - z * s;
    at(0, 2) = k * (z * x) + y * s;
    at(1, 0) = k * (x * y) + z * s;
    at(1, 1) = k * (y * y) + c;
    at(1, 2) = k * (y * z) - x * s;
    at(2, 0) = k * (z * x) - y * s;
    at(2, 1) = k * (y * z) + x * s;
    at(2, 2) = k * (z * z) + c;
    return m;
}

Matrix4 Matrix4::operator*(const Matrix4& rhs) const
{
    Matrix4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0F;
            for (int i = 0; i < 4; ++i)
                sum += m_m[4 * i + r] * rhs.m_m[4 * c + i];
            out.m_m[4 * c + r] = sum;
        }
    }
    return out;
}

Vec3f Matrix4::Transform(const Vec3f& p) const
{
    Vec3f out{};
    for (int r = 0; r < 3; ++r)
        out[r] = m_m[r] * p[0] + m_m[4 + r] * p[1] + m_m[8 + r] * p[2] + m_m[12 + r];
    return out;
}

} // namespace skelvio
