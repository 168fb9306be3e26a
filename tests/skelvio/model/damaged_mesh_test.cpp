/*
 * Feeds whole, cut and garbled OBJ text to CMesh::LoadObj and checks that it either refuses the
 * file and leaves the mesh empty, or accepts it with faces that stay inside the vertex and normal
 * arrays. A table of named cases fixes the exact status, message and counts. A second test cuts a
 * good file after every possible number of bytes and checks only the rules that must hold at any
 * cut. Both write the text to a temporary file first, since the loader takes a path.
 */
#include "skelvio/model/mesh.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace skelvio {
namespace {

const std::string kGood =
    "# toe\r\n#x 1 2 3 pivot\r\nv 1 2 3\r\nv 11 2 3\r\nv 1 12 3\r\nv 1 2 13\r\n"
    "vn 0 0 1\r\nvn 0 1 0\r\nf 1//1 2//1 3//1\r\nf 1//2 2//2 4//2\r\n";

struct DamagedMesh {
    const char* name;
    std::string text;
    common::StatusCode code;
    std::string message;  ///< expected after the path
    std::size_t vertices = 0, faces = 0;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // content, which may be binary or 100000 characters long.
    friend void PrintTo(const DamagedMesh& c, std::ostream* os) { *os << c.name; }
};

class DamagedMeshTest : public ::testing::TestWithParam<DamagedMesh> {
protected:
    std::filesystem::path Write(const std::string& text)
    {
        const auto path = m_dir / "bone.obj";
        // Binary mode keeps line ends and control bytes as given. The temporary stream closes at
        // the end of the statement, so the text is written out before the path is loaded.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    gait::test::TempDir m_dir;
};

// A refused mesh stays empty and the message names the file and the line; an accepted one
// holds only faces inside its arrays.
TEST_P(DamagedMeshTest, IsRefusedWithItsPlaceOrKeepsOnlyWhatItHolds)
{
    const DamagedMesh& c = GetParam();
    CMesh mesh;
    const auto path = Write(c.text);
    const common::Status status = mesh.LoadObj(path);
    EXPECT_EQ(status.code, c.code);
    if (c.code == common::StatusCode::Ok) {
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.faces.size(), c.faces);
    } else {
        EXPECT_EQ(status.message, path.string() + c.message);
        // The fault may come in the last line, after good vertices and normals have been read;
        // these must not remain in the mesh either.
        EXPECT_TRUE(mesh.vertices.empty() && mesh.normals.empty() && mesh.faces.empty());
    }
}

// A vertex or normal line with unreadable numbers still counts, so "v x y z" and "v 1 2" give two
// vertices. A face is stricter: one index outside the arrays refuses the file. Cutting four
// characters off kGood leaves the last corner as "4/", whose absent normal is reported as 0, an
// index that is never valid because numbering starts at 1.
INSTANTIATE_TEST_SUITE_P(
    Skelvio, DamagedMeshTest,
    ::testing::Values(
        DamagedMesh{"Whole", kGood, common::StatusCode::Ok, "", 4, 2},
        DamagedMesh{"CutInsideTheLastCorner", kGood.substr(0, kGood.size() - 4), common::StatusCode::BadFaceIndex,
                    ", line 10: a face refers to normal 0, but the file has 2 (numbered from 1)"},
        DamagedMesh{"CutBeforeTheNormals", kGood.substr(0, kGood.find("vn")) + "f 1//1 2//1 3//1\r\n",
                    common::StatusCode::BadFaceIndex, ", line 7: a face refers to normal 1, but the file has 0 (numbered from 1)"},
        DamagedMesh{"IndexBeyondInt32", "v 0 0 0\nvn 0 0 1\nf 4294967296//1 1//1 1//1\n", common::StatusCode::BadFaceIndex,
                    ", line 3: a face refers to vertex 0, but the file has 1 (numbered from 1)"},
        DamagedMesh{"LargestIndex", "v 0 0 0\nvn 0 0 1\nf 2147483647//1 1//1 1//1\n", common::StatusCode::BadFaceIndex,
                    ", line 3: a face refers to vertex 2147483647, but the file has 1 (numbered from 1)"},
        DamagedMesh{"WordsForTheCoordinates", "v x y z\nv 1 2\nvn a\n", common::StatusCode::Ok, "", 2, 0},
        DamagedMesh{"NumbersBeyondFloat", "v 1e999 -1e999 1e-999\nv 1 1 1\n", common::StatusCode::Ok, "", 2, 0},
        DamagedMesh{"OverlongTokens",
                    std::string(100000, 'v') + "\nv " + std::string(100000, '9') + " 1 1\nf" + std::string(100000, '/') +
                        "\n#x " + std::string(50000, '1') + "\n",
                    common::StatusCode::BadFaceIndex, ", line 3: a face refers to normal 1, but the file has 0 (numbered from 1)"},
        DamagedMesh{"BinaryJunk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\r\n\x01v\x80\n", 18) + "v 1 1 1\n",
                    common::StatusCode::Ok, "", 1, 0},
        DamagedMesh{"JunkFaceCorner", "v 0 0 0\nvn 0 0 1\nf \xff//\x01 1//1 1//1\n", common::StatusCode::BadFaceIndex,
                    ", line 3: a face refers to vertex 0, but the file has 1 (numbered from 1)"}),
    [](const ::testing::TestParamInfo<DamagedMesh>& info) { return std::string(info.param.name); });

// Cut anywhere, the file gives a mesh of the lines before the cut or is refused whole: never a
// face outside the arrays, never more than the whole file holds.
TEST(DamagedMesh, FileCutAnywhereKeepsOnlyWholeFaces)
{
    gait::test::TempDir dir;
    const auto path = dir / "cut.obj";
    CMesh whole;
    std::ofstream(path, std::ios::binary) << kGood;
    ASSERT_TRUE(whole.LoadObj(path).ok());
    int refused = 0;
    for (std::size_t cut = 0; cut < kGood.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kGood.substr(0, cut);
        CMesh mesh;
        const common::Status status = mesh.LoadObj(path);
        if (!status.ok()) {
            ++refused;
            EXPECT_EQ(status.code, common::StatusCode::BadFaceIndex);
            EXPECT_TRUE(mesh.vertices.empty() && mesh.faces.empty());
            continue;
        }
        // A cut that leaves the "v" of a "vn" adds a vertex without numbers, as the format has it.
        EXPECT_LE(mesh.vertices.size(), whole.vertices.size() + 1);
        EXPECT_LE(mesh.faces.size(), whole.faces.size());
        for (const MeshFace& face : mesh.faces)
            for (int i = 0; i < 3; ++i) {
                // Stored indices count from 0, unlike those in the file. The cast turns a negative
                // index into a huge value, so this one comparison catches both ends of the range.
                EXPECT_LT(static_cast<std::size_t>(face.vertex[i]), mesh.vertices.size());
                EXPECT_LT(static_cast<std::size_t>(face.normal[i]), mesh.normals.size());
            }
    }
    // Guards the loop itself: some cuts, such as the one four characters before the end, run
    // through a face and must be refused.
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace skelvio
