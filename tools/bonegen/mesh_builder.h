#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bonegen {

using Vec3 = std::array<double, 3>;

Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& a, double k);
double Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
Vec3 Normalized(const Vec3& a);
Vec3 Lerp(const Vec3& a, const Vec3& b, double t);

/// A surface patch F(u, v), u and v in 0 … 1, v running around; ∂F/∂v × ∂F/∂u points out.
using Surface = std::function<Vec3(double u, double v)>;

/// A triangle mesh in modelling units (millimetres) with one normal per vertex and faces
/// wound counter-clockwise seen from outside, as back-face culling expects.
class MeshBuilder {
public:
    /// Samples the surface on a (stacks + 1) × (slices + 1) grid with numerical normals.
    void AddSurface(const Surface& surface, int stacks, int slices);

    /// An ellipsoid with radii along the right-handed basis (default: the coordinate axes).
    void AddEllipsoid(const Vec3& centre, const Vec3& radii);
    void AddEllipsoid(const Vec3& centre, const Vec3& radii, const std::array<Vec3, 3>& basis);
    /// An open tube along the quadratic Bézier a–m–b; radii(t) gives the two half-widths of
    /// its elliptic section at t. Its ends are meant to sit inside knobs.
    void AddTube(const Vec3& a, const Vec3& m, const Vec3& b,
                 const std::function<std::array<double, 2>(double t)>& radii);
    /// A closed plate of the given thickness around the mid-surface W(s, t), s and t in 0 … 1,
    /// its rim following the edges of that square.
    void AddPlate(const std::function<Vec3(double s, double t)>& midSurface, double thickness);

    void Append(const MeshBuilder& other);
    /// The mirror image in the plane z = 0 (left from right), still wound outwards.
    MeshBuilder MirroredZ() const;

    /// Writes the OBJ text: a comment, the pivot line, vertices, normals, faces (CR LF).
    bool WriteObj(const std::filesystem::path& path, const std::string& name, const Vec3& pivot) const;

    const std::vector<Vec3>& positions() const { return m_positions; }

private:
    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_normals;
    std::vector<std::array<int, 3>> m_triangles;
};

} // namespace bonegen
