/*
 * Builds the skeleton from the meshes in the program folder and checks that data as a whole: the
 * tree and its offsets, the axis file, the winding of the faces and the figure's size in the
 * camera view. The fixture builds a new skeleton before each of its tests, and several of them
 * walk it with VisitModelMatrices from an identity-like default matrix. The plain tests at the end
 * use temporary folders to check the error for a missing mesh and the order in which FindDataRoot
 * looks.
 */
#include "skelvio/model/skeleton.h"

#include "common/file_io.h"
#include "common/token_scanner.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <cstdlib>
#include <map>

namespace skelvio {
namespace {

class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const common::Status status = BuildSkeleton(gait::test::BinDir(), m_root);
        // A fatal failure here keeps googletest from running the test body, so the tests may
        // dereference m_root without checking it.
        ASSERT_TRUE(status.ok()) << status.message;
    }

    std::unique_ptr<CBone> m_root;
};

TEST_F(ShippedDataTest, SkeletonHasTheNineteenBonesWithTheirParents)
{
    int count = 0;
    VisitModelMatrices(*m_root, Matrix4(), [&](const CBone&, const Matrix4&) { ++count; });
    EXPECT_EQ(count, 19);
    EXPECT_EQ(m_root->id, 1);
    for (const BoneLayout& layout : kBoneLayout) {
        SCOPED_TRACE(layout.file);
        const CBone* bone = m_root->Find(layout.id);
        ASSERT_NE(bone, nullptr);
        EXPECT_FALSE(bone->mesh.faces.empty());
        // A parent id of 0 marks the root, which has no parent to look up.
        if (layout.parentId == 0)
            continue;
        const CBone* parent = m_root->Find(layout.parentId);
        // Find searches the whole tree, so finding the bone doesn't prove where it hangs.
        // Comparing addresses among the parent's direct children does.
        bool isChild = false;
        for (const auto& child : parent->children())
            isChild = isChild || child.get() == bone;
        EXPECT_TRUE(isChild);
        // Below the femurs every bone sits at its own pivot less its parent's.
        const Vec3f expected = parent == m_root.get()
                                   ? bone->mesh.pivot
                                   : Vec3f{bone->mesh.pivot[0] - parent->mesh.pivot[0],
                                           bone->mesh.pivot[1] - parent->mesh.pivot[1],
                                           bone->mesh.pivot[2] - parent->mesh.pivot[2]};
        // Column 3 of the matrix holds the translation. With a parent pivot y of 2 and a child
        // pivot y of -3, the child must sit at -5; directly under the root it would be -3.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(bone->offsetMatrix()(i, 3), expected[i], 1e-4);
    }
    EXPECT_FLOAT_EQ(m_root->offsetMatrix()(1, 3), 30.0F);
}

TEST_F(ShippedDataTest, EveryAxisFileEntryIsAttached)
{
    const auto path = gait::test::BinDir() / kAxisFile;
    const common::Status status = LoadAxes(*m_root, path);
    ASSERT_TRUE(status.ok()) << status.message;

    std::string text;
    ASSERT_TRUE(common::ReadFileBytes(path, text).ok());
    // Reads the axis file a second time, independently of LoadAxes: a bone id, a count n, then
    // five numbers for each of the n axes. An entry with n = 2 therefore has ten numbers to step
    // over.
    common::TokenScanner in(text);
    std::map<int, std::size_t> listed;
    while (!in.AtEnd()) {
        const auto id = in.ReadNumber<std::uint32_t>();
        const auto n = in.ReadNumber<std::uint32_t>();
        // Both numbers must have been read before they are dereferenced below.
        ASSERT_TRUE(id && n);
        listed[static_cast<int>(*id)] = *n;
        for (std::uint32_t k = 0; k < 5 * *n; ++k)
            ASSERT_TRUE(in.ReadNumber<float>());
    }
    EXPECT_EQ(listed.size(), 17u);
    for (int id = kFirstAnimatedBone; id <= kLastAnimatedBone; ++id) {
        SCOPED_TRACE(id);
        const CBone* bone = m_root->Find(id);
        ASSERT_NE(bone, nullptr);
        // Indexing the map adds a count of 0 for an id the file doesn't list, so a missing bone
        // fails here.
        EXPECT_GE(listed[id], 1u);
        EXPECT_EQ(bone->axes().size(), listed[id]);
        EXPECT_EQ(bone->mesh.axisLines.size(), listed[id]);
    }
}

TEST_F(ShippedDataTest, FacesPointOutwardsAgainstTheStoredNormals)
{
    // The stored normals are the file's negated; a face seen from outside is counter-clockwise.
    VisitModelMatrices(*m_root, Matrix4(), [](const CBone& bone, const Matrix4&) {
        const CMesh& mesh = bone.mesh;
        std::size_t disagreeing = 0;
        for (const MeshFace& f : mesh.faces) {
            const Vec3f& a = mesh.vertices[f.vertex[0]];
            const Vec3f& b = mesh.vertices[f.vertex[1]];
            const Vec3f& c = mesh.vertices[f.vertex[2]];
            const Vec3f u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const Vec3f v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            // The cross product of two edges points towards a viewer who sees the corners
            // counter-clockwise. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1); a file normal of 0 0
            // 1 is stored as (0,0,-1), so the three corners add up to -3.
            const Vec3f n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            float dot = 0;
            for (int k = 0; k < 3; ++k) {
                const Vec3f& stored = mesh.normals[f.normal[k]];
                dot += n[0] * stored[0] + n[1] * stored[1] + n[2] * stored[2];
            }
            // Zero counts as a disagreement too, so a face without area or with cancelling normals
            // fails the test.
            if (dot >= 0)
                ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0u) << "bone " << bone.id << " of " << mesh.faces.size() << " faces";
    });
}

TEST_F(ShippedDataTest, ModelFillsTheDefaultCameraView)
{
    // Camera at (0, 0, 110) looking down −z with a 45° vertical field of view.
    const double halfTan = std::tan(22.5 * 3.14159265358979 / 180.0);
    // The starting values lie far outside the view and the wrong way round. If no vertex were
    // visited, highest - lowest would stay hugely negative and the last check would fail.
    double lowest = 1e9;
    double highest = -1e9;
    VisitModelMatrices(*m_root, Matrix4(), [&](const CBone& bone, const Matrix4& model) {
        for (const Vec3f& v : bone.mesh.vertices) {
            const Vec3f p = model.Transform(v);
            // Height over distance from the camera, divided by halfTan, puts the view's edges at
            // -1 and 1. A point at y = 30, z = 0 gives 30 / 110 = 0.273, and 0.273 / 0.414 is
            // about 0.66.
            const double slope = p[1] / (110.0 - p[2]);
            lowest = std::min(lowest, slope / halfTan);
            highest = std::max(highest, slope / halfTan);
        }
    });
    EXPECT_GT(lowest, -1.0);
    EXPECT_LT(highest, 1.0);
    // The full view spans 2, so 1.5 asks for three quarters of its height.
    EXPECT_GT(highest - lowest, 1.5) << "the figure should fill most of the view's height";
}

TEST(SkeletonTest, MissingMeshGivesTheMessageOfTheFirstMissingFile)
{
    gait::test::TempDir dir;
    std::unique_ptr<CBone> root;
    const common::Status status = BuildSkeleton(dir.path(), root);
    EXPECT_EQ(status.code, common::StatusCode::CannotOpen);
    // In an empty folder the pelvis is the first mesh to be missed, and the caller's root stays
    // null.
    EXPECT_EQ(status.message, "can't open data file \"" + (dir.path() / "obj/pelvis.obj").string() + "\"..");
    EXPECT_EQ(root, nullptr);
}

TEST(SkeletonTest, DataRootIsTheProgramFolderWhenItHoldsTheMeshes)
{
    gait::test::TempDir dir;
    // An empty path is the answer when no folder with meshes is found.
    EXPECT_EQ(FindDataRoot(dir.path()), std::filesystem::path());
    EXPECT_EQ(FindDataRoot(gait::test::BinDir()), gait::test::BinDir());
}

TEST(SkeletonTest, DataRootOfAnInstalledProgramIsTheSuitesDataFolder)
{
    gait::test::TempDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/gait-suite/obj");
    // This one mesh file is enough for the folder to be accepted as the data root.
    std::ofstream(prefix / "share/gait-suite/obj/pelvis.obj") << "v 0 0 0\n";
    EXPECT_EQ(FindDataRoot(prefix / "bin"), prefix / "share/gait-suite");
    // The shared folder stays in place, so the second lookup has two candidates and shows which
    // one wins.
    std::filesystem::create_directories(prefix / "bin/obj");
    std::ofstream(prefix / "bin/obj/pelvis.obj") << "v 0 0 0\n";
    EXPECT_EQ(FindDataRoot(prefix / "bin"), prefix / "bin") << "meshes beside the program come first";
}

} // namespace
} // namespace skelvio
