#pragma once

#include <array>

namespace skelvio {

using Vec3f = std::array<float, 3>;

/// A 4×4 single-precision matrix stored as OpenGL stores it: column-major, element
/// (row r, column c) at index 4·c + r, so `data()` can go straight to glMultMatrixf.
class Matrix4 {
public:
    /// The identity.
    Matrix4();

    static Matrix4 Translation(const Vec3f& t);
    /// The matrix of glRotatef: `degrees` counter-clockwise about the normalised axis; an
    /// axis shorter than 1e-4 gives the identity, as OpenGL does.
    static Matrix4 Rotation(float degrees, const Vec3f& axis);

    /// this × rhs: rhs acts first, as each glMultMatrixf / glTranslatef / glRotatef does.
    Matrix4 operator*(const Matrix4& rhs) const;
    /// The point transformed (w = 1).
    Vec3f Transform(const Vec3f& p) const;

    float operator()(int row, int column) const { return m_m[4 * column + row]; }
    const float* data() const { return m_m.data(); }
    const std::array<float, 16>& elements() const { return m_m; }

private:
    std::array<float, 16> m_m;
};

} // namespace skelvio
