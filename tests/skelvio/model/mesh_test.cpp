/*
 * Feeds short OBJ texts to CMesh::LoadObj by way of a temporary file and compares the vertices,
 * normals, faces and pivot that come out. The fixture writes the text and loads it, while the
 * tests for failing input call LoadObj themselves to look at the status. Expected positions are
 * worked out as file value less pivot, times kMeshScale.
 */
#include "skelvio/model/mesh.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace skelvio {
namespace {

class MeshTest : public ::testing::Test {
protected:
    // Reuses one path: opening the stream truncates the previous text, so a loop can load one case
    // after another. Binary mode keeps the line ends exactly as the test spells them.
    std::filesystem::path Write(const std::string& text)
    {
        const auto path = m_dir / "mesh.obj";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A failed load is reported with EXPECT_TRUE, because the ASSERT macros return without a value
    // and can't be used in a function that returns a mesh.
    CMesh Load(const std::string& text)
    {
        CMesh mesh;
        const common::Status status = mesh.LoadObj(Write(text));
        EXPECT_TRUE(status.ok()) << status.message;
        return mesh;
    }

    gait::test::TempDir m_dir;
};

void ExpectVec(const Vec3f& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual[0], x);
    EXPECT_FLOAT_EQ(actual[1], y);
    EXPECT_FLOAT_EQ(actual[2], z);
}

// The pivot line stands between the two vertices, so the first keeps its place and the second
// becomes (10, 20, 30) before scaling. A "v" further along a pivot or comment line must not count,
// hence two vertices and not four.
TEST_F(MeshTest, VerticesAreMovedByThePivotReadSoFarAndScaled)
{
    const CMesh mesh = Load("v 10 20 30\r\n"
                            "#x 1 2 3 rest of the pivot line v 9 9 9\r\n"
                            "# a comment v 8 8 8\n"
                            "v 11 22 33\n");
    ASSERT_EQ(mesh.vertices.size(), 2u);
    ExpectVec(mesh.vertices[0], 10 * kMeshScale, 20 * kMeshScale, 30 * kMeshScale);
    ExpectVec(mesh.vertices[1], (11.0F - 1.0F) * kMeshScale, (22.0F - 2.0F) * kMeshScale, (33.0F - 3.0F) * kMeshScale);
    ExpectVec(mesh.pivot, 1 * kMeshScale, 2 * kMeshScale, 3 * kMeshScale);
}

// The pivot of 5 5 5 is there to show that normals, being directions, are not moved by it.
TEST_F(MeshTest, NormalsAreNegatedButNotScaled)
{
    const CMesh mesh = Load("#x 5 5 5\nvn 0 0 1\nvn 2 -4 0.5\n");
    ASSERT_EQ(mesh.normals.size(), 2u);
    ExpectVec(mesh.normals[0], -0.0F, -0.0F, -1.0F);
    ExpectVec(mesh.normals[1], -2.0F, 4.0F, -0.5F);
}

TEST_F(MeshTest, FacesOfEachCornerForm)
{
    struct Case {
        const char* faceLine;
        MeshFace expected;
    };
    // OBJ counts from 1 and the mesh from 0, so corner 3//1 becomes vertex 2 with normal 0. The
    // v/vt/vn line and the line with one bare index are accepted but give a face of zeros.
    const Case cases[] = {
        {"f 1//1 2//2 3//3", {{0, 1, 2}, {0, 1, 2}}},
        {"f 3//1 1//3 2//2", {{2, 0, 1}, {0, 2, 1}}},
        {"f 1/5/1 2/6/2 3/7/3", {{0, 0, 0}, {0, 0, 0}}},
        {"f 1//1 2//2 3//3 4//4 v 9 9 9", {{0, 1, 2}, {0, 1, 2}}},  // quads give their first triangle
        {"f 1\n", {{0, 0, 0}, {0, 0, 0}}},
    };
    const std::string base = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvn 0 0 1\nvn 0 1 0\nvn 1 0 0\nvn 1 1 1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faceLine);
        const CMesh mesh = Load(base + c.faceLine + "\n");
        ASSERT_EQ(mesh.faces.size(), 1u);
        // The "v 9 9 9" behind the quad belongs to the face line and must not add a fifth vertex.
        EXPECT_EQ(mesh.vertices.size(), 4u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(mesh.faces[0].vertex[i], c.expected.vertex[i]);
            EXPECT_EQ(mesh.faces[0].normal[i], c.expected.normal[i]);
        }
    }
}

TEST_F(MeshTest, StatementsOtherThanGeometryHaveNoEffect)
{
    const CMesh mesh = Load("mtllib bones.mtl\no pelvis\ng group\ns 1\nusemtl bone\n"
                            "vt 0.5 0.5\nvp 1 2 3\nv 1 2 3\n");
    ASSERT_EQ(mesh.vertices.size(), 1u);
    ExpectVec(mesh.vertices[0], 1 * kMeshScale, 2 * kMeshScale, 3 * kMeshScale);
    EXPECT_TRUE(mesh.normals.empty());
    EXPECT_TRUE(mesh.faces.empty());
}

TEST_F(MeshTest, EmptyFileGivesEmptyMesh)
{
    const CMesh mesh = Load("");
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.normals.empty());
    EXPECT_TRUE(mesh.faces.empty());
    ExpectVec(mesh.pivot, 0, 0, 0);
}

TEST_F(MeshTest, UnreadableNumbersCountAsZeroAndUnreadablePivotKeepsThePivot)
{
    // The second pivot line fails at "oops" and is dropped whole, its 7 included. In "v 4 x" the
    // missing numbers become 0, so (4, 0, 0) less the pivot (1, 2, 3) gives (3, -2, -3).
    const CMesh mesh = Load("#x 1 2 3\n#x 7 oops\nv 4 x\nvn\nv 5 6 7\n");
    ASSERT_EQ(mesh.vertices.size(), 2u);
    ExpectVec(mesh.pivot, 1 * kMeshScale, 2 * kMeshScale, 3 * kMeshScale);
    ExpectVec(mesh.vertices[0], 3 * kMeshScale, -2 * kMeshScale, -3 * kMeshScale);
    // "vn" with nothing after it reads the next "v" as no number: a zero normal.
    ASSERT_EQ(mesh.normals.size(), 1u);
    ExpectVec(mesh.normals[0], -0.0F, -0.0F, -0.0F);
    // The failed normal leaves the "v" unread, so this line still counts as a vertex: 5 - 1, 6 - 2
    // and 7 - 3 each give 4.
    ExpectVec(mesh.vertices[1], 4 * kMeshScale, 4 * kMeshScale, 4 * kMeshScale);
}

TEST_F(MeshTest, TokensAndLinesOfAnyLengthAreReadSafely)
{
    const std::string longWord(300, 'q');
    // A word that merely begins with "v" is no vertex statement, but one that begins with "#x" is
    // still a pivot line. The pivot of 1 turns the vertex 2 2 2 into 1 1 1.
    const CMesh mesh = Load("#" + longWord + " v 9 9 9\n" + longWord + " v 8 8 8\n" + "v" + longWord +
                            "\n#x" + longWord + " 1 1 1\nv 2 2 2\n");
    ASSERT_EQ(mesh.vertices.size(), 1u);
    ExpectVec(mesh.vertices[0], 1 * kMeshScale, 1 * kMeshScale, 1 * kMeshScale);
}

TEST_F(MeshTest, FaceIndexOutsideTheArraysRejectsTheFile)
{
    const std::string base = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n";
    const char* faces[] = {"f 1//1 2//1 4//1", "f 1//1 2//1 3//2", "f 0//1 2//1 3//1", "f 1//1 2/1 3//1",
                           "f 1//1 2//1 x//1", "f -1//1 2//1 3//1"};
    for (const char* face : faces) {
        SCOPED_TRACE(face);
        CMesh mesh;
        const common::Status status = mesh.LoadObj(Write(base + face + "\n"));
        EXPECT_EQ(status.code, common::StatusCode::BadFaceIndex);
        EXPECT_NE(status.message.find("line 5"), std::string::npos) << status.message;
        // The three good vertices read before the bad face are not left behind in the mesh.
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_TRUE(mesh.faces.empty());
    }
}

TEST_F(MeshTest, MissingFileGivesTheProgramsMessage)
{
    CMesh mesh;
    const common::Status status = mesh.LoadObj(m_dir / "missing.obj");
    EXPECT_EQ(status.code, common::StatusCode::CannotOpen);
    EXPECT_EQ(status.message, "can't open data file \"" + (m_dir / "missing.obj").string() + "\"..");
}

} // namespace
} // namespace skelvio
