/*
 * Builds triangle meshes out of simple closed or tubular shapes and writes them as OBJ text. Each
 * shape is a function of two parameters that AddSurface samples on a grid, deriving normals and
 * triangles from the same function, so a shape only has to supply points. Positions and normals
 * grow in step and share one index, which Append, MirroredZ and WriteObj rely on. Shapes simply
 * overlap: they are neither merged nor do they share vertices.
 */
#include "mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace bonegen {

Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 operator*(const Vec3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A zero vector comes back unchanged instead of dividing by zero, so callers may get a result that
// is not of unit length.
Vec3 Normalized(const Vec3& a)
{
    const double length = std::sqrt(Dot(a, a));
    return length > 0.0 ? a * (1.0 / length) : a;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, double t) { return a + (b - a) * t; }

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// The unit sphere with u the polar angle and v the azimuth, oriented so that
/// ∂/∂v × ∂/∂u points outwards.
Vec3 SpherePoint(double u, double v)
{
    const double theta = u * std::numbers::pi;
    const double phi = v * kTwoPi;
    return {std::sin(theta) * std::sin(phi), std::sin(theta) * std::cos(phi), std::cos(theta)};
}

/// The unit disc onto the square −1 … 1 (elliptical grid mapping), so a plate's outline is
/// the whole (s, t) square with rounded-off corners.
std::array<double, 2> DiscToSquare(double u, double v)
{
    // On the disc's rim the argument can reach 0, and rounding could push it just below, where
    // sqrt would give NaN.
    const auto root = [](double x) { return std::sqrt(std::max(0.0, x)); };
    // Worked through: (1, 0) stays (1, 0), while the rim point (0.7071, 0.7071) has du = 2 and k·u
    // = 2, giving 0.5·2 − 0 = 1 on both axes, the square's corner.
    const double k = 2.0 * std::numbers::sqrt2;
    const double du = 2.0 + u * u - v * v;
    const double dv = 2.0 - u * u + v * v;
    return {0.5 * root(du + k * u) - 0.5 * root(du - k * u), 0.5 * root(dv + k * v) - 0.5 * root(dv - k * v)};
}

// Returns the squared length of the cross product, four times the squared area, which spares a
// square root when only comparing with a threshold.
double TriangleArea2(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 n = Cross(b - a, c - a);
    return Dot(n, n);
}

} // namespace

// The surface must be oriented so that ∂/∂v × ∂/∂u points outwards; normals and winding both
// follow from that. It is also evaluated slightly outside 0 … 1 in v, so it has to continue
// smoothly there.
void MeshBuilder::AddSurface(const Surface& surface, int stacks, int slices)
{
    // Taken before any vertex is added, so the new triangles index past the shapes already
    // present.
    const int base = static_cast<int>(m_positions.size());
    constexpr double h = 1e-4;
    for (int i = 0; i <= stacks; ++i) {
        const double u = static_cast<double>(i) / stacks;
        // Normals are taken just inside the edge, where the grid may collapse to a point.
        const double un = std::clamp(u, 10 * h, 1.0 - 10 * h);
        // Column `slices` repeats column 0 on a surface closed in v, so the seam has two vertices
        // at each place.
        for (int j = 0; j <= slices; ++j) {
            const double v = static_cast<double>(j) / slices;
            m_positions.push_back(surface(u, v));
            const Vec3 dv = surface(un, v + h) - surface(un, v - h);
            const Vec3 du = surface(un + h, v) - surface(un - h, v);
            m_normals.push_back(Normalized(Cross(dv, du)));
        }
    }
    // Rows hold slices + 1 vertices: with 16 slices, vertex (2, 3) is base + 2·17 + 3 = base + 37.
    const auto at = [&](int i, int j) { return base + i * (slices + 1) + j; };
    const auto add = [&](int a, int b, int c) {
        // Where a row collapses to a point, one triangle of each cell has no area and is dropped;
        // an ellipsoid keeps 384 − 32 = 352.
        if (TriangleArea2(m_positions[a], m_positions[b], m_positions[c]) > 1e-12)
            m_triangles.push_back({a, b, c});
    };
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            add(at(i, j), at(i, j + 1), at(i + 1, j + 1));
            add(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    }
}

void MeshBuilder::AddEllipsoid(const Vec3& centre, const Vec3& radii)
{
    AddEllipsoid(centre, radii, {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}});
}

// The basis should be orthonormal and right-handed; a left-handed one would turn normals and
// winding inwards.
void MeshBuilder::AddEllipsoid(const Vec3& centre, const Vec3& radii, const std::array<Vec3, 3>& basis)
{
    AddSurface(
        [&](double u, double v) {
            const Vec3 p = SpherePoint(u, v);
            return centre + basis[0] * (radii[0] * p[0]) + basis[1] * (radii[1] * p[1]) +
                   basis[2] * (radii[2] * p[2]);
        },
        12, 16);
}

// Sweeps an ellipse along a quadratic Bézier curve from a to b. The curve is only pulled towards
// m, passing a/4 + m/2 + b/4 halfway. The ends stay open.
void MeshBuilder::AddTube(const Vec3& a, const Vec3& m, const Vec3& b,
                          const std::function<std::array<double, 2>(double t)>& radii)
{
    const Vec3 chord = Normalized(b - a);
    // A reference direction across the tube, far from its run.
    const Vec3 reference = std::abs(chord[2]) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    AddSurface(
        [&](double t, double v) {
            const Vec3 point = a * ((1 - t) * (1 - t)) + m * (2 * t * (1 - t)) + b * (t * t);
            const Vec3 tangent = Normalized((m - a) * (2 * (1 - t)) + (b - m) * (2 * t));
            // Removing the part along the tangent leaves the ellipse's first axis square to the
            // run, so radii[0] lies towards the reference and radii[1] across it.
            const Vec3 across = Normalized(reference - tangent * Dot(reference, tangent));
            const Vec3 other = Cross(tangent, across);
            const auto r = radii(t);
            const double phi = v * kTwoPi;
            return point + across * (r[0] * std::cos(phi)) + other * (r[1] * std::sin(phi));
        },
        14, 14);
}

// Wraps a sphere around the sheet: x and y of the sphere choose (s, t), z the offset along the
// sheet's normal. The plate is therefore full thickness at its centre and thins to nothing at the
// rim. midSurface is also called up to 1e-4 outside 0 … 1.
void MeshBuilder::AddPlate(const std::function<Vec3(double s, double t)>& midSurface, double thickness)
{
    AddSurface(
        [&](double u, double v) {
            const Vec3 q = SpherePoint(u, v);
            const auto square = DiscToSquare(q[0], q[1]);
            const double s = 0.5 * (1 + std::clamp(square[0], -1.0, 1.0));
            const double t = 0.5 * (1 + std::clamp(square[1], -1.0, 1.0));
            constexpr double h = 1e-4;
            const Vec3 ds = midSurface(s + h, t) - midSurface(s - h, t);
            const Vec3 dt = midSurface(s, t + h) - midSurface(s, t - h);
            return midSurface(s, t) + Normalized(Cross(ds, dt)) * (0.5 * thickness * q[2]);
        },
        20, 28);
}

void MeshBuilder::Append(const MeshBuilder& other)
{
    // Read before the insertions, as the copied triangles must shift by the old vertex count:
    // after 221 vertices, {0, 1, 18} becomes {221, 222, 239}.
    const int base = static_cast<int>(m_positions.size());
    m_positions.insert(m_positions.end(), other.m_positions.begin(), other.m_positions.end());
    m_normals.insert(m_normals.end(), other.m_normals.begin(), other.m_normals.end());
    for (const auto& t : other.m_triangles)
        m_triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

MeshBuilder MeshBuilder::MirroredZ() const
{
    MeshBuilder out = *this;
    for (Vec3& p : out.m_positions)
        p[2] = -p[2];
    for (Vec3& n : out.m_normals)
        n[2] = -n[2];
    // Mirroring reverses the winding, so two corners are swapped to keep the faces pointing
    // outwards like the normals.
    for (auto& t : out.m_triangles)
        std::swap(t[1], t[2]);
    return out;
}

// Vertices are written as they are, not relative to the pivot, which goes into a comment line.
// Returns false if opening, writing or closing fails.
bool MeshBuilder::WriteObj(const std::filesystem::path& path, const std::string& name, const Vec3& pivot) const
{
    // Binary mode keeps the explicit \r\n from being expanded again on Windows.
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fprintf(file, "# %s: procedural bone mesh, millimetres\r\n", name.c_str());
    std::fprintf(file, "#x %.3f %.3f %.3f pivot\r\n", pivot[0], pivot[1], pivot[2]);
    std::fprintf(file, "o %s\r\n", name.c_str());
    for (const Vec3& p : m_positions)
        std::fprintf(file, "v %.3f %.3f %.3f\r\n", p[0], p[1], p[2]);
    for (const Vec3& n : m_normals)
        std::fprintf(file, "vn %.4f %.4f %.4f\r\n", n[0], n[1], n[2]);
    // OBJ counts from 1, and position and normal share the index.
    for (const auto& t : m_triangles)
        std::fprintf(file, "f %d//%d %d//%d %d//%d\r\n", t[0] + 1, t[0] + 1, t[1] + 1, t[1] + 1, t[2] + 1, t[2] + 1);
    const bool written = std::ferror(file) == 0;
    // fclose comes first in the condition so the file is closed even after a write error; it also
    // flushes, which can itself fail.
    return std::fclose(file) == 0 && written;
}

} // namespace bonegen
