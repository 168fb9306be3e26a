/*
 * Reads OBJ text into local lists, checks the face indices against them and only then overwrites
 * the members, so a failed load leaves the mesh as it was. Vertices are taken relative to the
 * pivot of a "#x" line and scaled by kMeshScale at the end. That line has to precede the vertices,
 * since each one subtracts the pivot known at that moment.
 */
#include "skelvio/model/mesh.h"

#include "common/file_io.h"
#include "common/token_scanner.h"


#include <string>

namespace skelvio {

namespace {

/// Up to three reals; reading stops at the first that cannot be read and the rest count as 0.
Vec3f ReadReals(common::TokenScanner& in)
{
    Vec3f p{0.0F, 0.0F, 0.0F};
    for (float& value : p) {
        const auto read = in.ReadNumber<float>();
        if (!read)
            break;
        value = *read;
    }
    return p;
}

/// One corner written as vertex index, "//", normal index; numbers not read count as 0.
/// Returns false when the corner is not of that form.
bool ReadCorner(common::TokenScanner& in, std::int32_t& vertex, std::int32_t& normal)
{
    vertex = 0;
    normal = 0;
    const auto v = in.ReadNumber<std::int32_t>();
    if (!v)
        return false;
    vertex = *v;
    if (!in.ReadLiteral("//"))
        return false;
    const auto n = in.ReadNumber<std::int32_t>();
    if (!n)
        return false;
    normal = *n;
    return true;
}

MeshFace ReadFace(common::TokenScanner& in)
{
    MeshFace face;
    const std::string_view first = in.Next();
    if (first.find("//") == std::string_view::npos)
        return face;
    // The first corner is already taken from the main scanner as a token, so it gets a scanner of
    // its own; the other two are read from `in`.
    common::TokenScanner corner(first);
    ReadCorner(corner, face.vertex[0], face.normal[0]);
    for (int i = 1; i < 3; ++i) {
        if (!ReadCorner(in, face.vertex[i], face.normal[i]))
            break;
    }
    // The file counts from 1 and the lists from 0, so 1 becomes 0. A number that ReadCorner could
    // not read is 0 and becomes −1, which the range check in LoadObj refuses.
    for (int i = 0; i < 3; ++i) {
        --face.vertex[i];
        --face.normal[i];
    }
    return face;
}

std::string OutsideMessage(const std::filesystem::path& path, int line, const char* what,
                           std::int32_t index, std::size_t count)
{
    // Adds back the 1 that ReadFace took off, in 64 bits so the sum cannot overflow: a stored 8 is
    // reported as 9.
    return path.string() + ", line " + std::to_string(line) + ": a face refers to " + what +
           " " + std::to_string(static_cast<std::int64_t>(index) + 1) + ", but the file has " +
           std::to_string(count) + " (numbered from 1)";
}

} // namespace

common::Status CMesh::LoadObj(const std::filesystem::path& path)
{
    std::string text;
    if (!common::ReadFileBytes(path, text).ok())
        return {common::StatusCode::CannotOpen, "can't open data file \"" + path.string() + "\".."};
    common::TokenScanner in(text);

    Vec3f rawPivot{0.0F, 0.0F, 0.0F};
    std::vector<Vec3f> points;
    std::vector<Vec3f> readNormals;
    std::vector<MeshFace> readFaces;
    std::vector<int> faceLines;
    for (std::string_view token = in.Next(); !token.empty(); token = in.Next()) {
        // The narrower tests come first: otherwise "#x" would be skipped as a comment and "vn"
        // passed over with the other words in v.
        if (token.starts_with("#x")) {
            const auto x = in.ReadNumber<float>();
            // Each number is read only if the one before it was, so an incomplete line leaves the
            // earlier pivot in force.
            const auto y = x ? in.ReadNumber<float>() : std::nullopt;
            const auto z = y ? in.ReadNumber<float>() : std::nullopt;
            if (z)
                rawPivot = {*x, *y, *z};
            in.SkipLine();
        } else if (token.front() == '#') {
            in.SkipLine();
        } else if (token == "v") {
            const Vec3f p = ReadReals(in);
            // With a pivot of (1, 2, 3), the vertex (4, 2, 3) is kept as (3, 0, 0).
            points.push_back({p[0] - rawPivot[0], p[1] - rawPivot[1], p[2] - rawPivot[2]});
        } else if (token.starts_with("vn")) {
            const Vec3f n = ReadReals(in);
            readNormals.push_back({-n[0], -n[1], -n[2]});
        } else if (token.front() == 'v') {
            // Texture coordinates and the like: their numbers are skipped as tokens of their own.
        } else if (token.front() == 'f') {
            // Noted before ReadFace moves the scanner on, so that an error can name the line where
            // the face starts.
            faceLines.push_back(in.Line());
            readFaces.push_back(ReadFace(in));
        } else {
            in.SkipLine();
        }
    }

    // Checked only after the whole text is read, when the counts are final, so a face may stand
    // before the vertices it uses. The negative, relative indices of OBJ are refused as well: −1
    // in the file is −2 here.
    for (std::size_t i = 0; i < readFaces.size(); ++i) {
        for (int corner = 0; corner < 3; ++corner) {
            const std::int32_t v = readFaces[i].vertex[corner];
            const std::int32_t n = readFaces[i].normal[corner];
            if (v < 0 || static_cast<std::size_t>(v) >= points.size())
                return {common::StatusCode::BadFaceIndex,
                        OutsideMessage(path, faceLines[i], "vertex", v, points.size())};
            if (n < 0 || static_cast<std::size_t>(n) >= readNormals.size())
                return {common::StatusCode::BadFaceIndex,
                        OutsideMessage(path, faceLines[i], "normal", n, readNormals.size())};
        }
    }

    vertices.assign(points.begin(), points.end());
    for (Vec3f& v : vertices) {
        for (float& c : v)
            c *= kMeshScale;
    }
    normals.assign(readNormals.begin(), readNormals.end());
    faces.assign(readFaces.begin(), readFaces.end());
    // Scaled like the vertices, so that both stay in the same units; after several "#x" lines the
    // last complete one counts.
    pivot = {rawPivot[0] * kMeshScale, rawPivot[1] * kMeshScale, rawPivot[2] * kMeshScale};
    return {};
}

} // namespace skelvio
