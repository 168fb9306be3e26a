/*
 * Checks the matrices and bones that pose the skeleton against values worked out by hand. The
 * matrix test pins down element order and turning sense, and the bone tests build on it by
 * comparing a bone's accumulated rotation with Matrix4::Rotation. A bone gets its axes first;
 * Rotate then turns it about one of them, chosen by index, and has to keep angle and matrix in
 * step within the limits. VisitModelMatrices combines offsets and rotations down the tree.
 */
#include "skelvio/model/bone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace skelvio {
namespace {

void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.elements()[i], expected.elements()[i], 1e-5) << "element " << i;
}

TEST(MatrixTest, RotationMatchesTheAxisAngleMatrixOfOpenGl)
{
    // The axis has length 2, so the result must not depend on its length. Elements run column by
    // column: the first four, (0, 1, 0, 0), are the image of x, which a quarter turn about z
    // carries to y.
    const Matrix4 r = Matrix4::Rotation(90.0F, {0, 0, 2});
    const float expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(r.elements()[i], expected[i], 1e-7) << i;
    // An axis of length 0 has no direction; the result is the identity rather than NaN.
    ExpectMatrixNear(Matrix4::Rotation(30.0F, {0, 0, 0}), Matrix4());
    // A third of a turn about the diagonal carries x to y, y to z and z to x.
    const Matrix4 diagonal = Matrix4::Rotation(120.0F, {2, 2, 2});
    ExpectMatrixNear(diagonal, Matrix4::Rotation(-240.0F, {1, 1, 1}));
    const Vec3f p = diagonal.Transform({1, 2, 3});
    EXPECT_NEAR(p[0], 3, 1e-5);
    EXPECT_NEAR(p[1], 1, 1e-5);
    EXPECT_NEAR(p[2], 2, 1e-5);
    // Negative coordinate axes turn the other way.
    ExpectMatrixNear(Matrix4::Rotation(30.0F, {0, -1, 0}), Matrix4::Rotation(-30.0F, {0, 1, 0}));
    ExpectMatrixNear(Matrix4::Rotation(30.0F, {-3, 0, 0}), Matrix4::Rotation(-30.0F, {1, 0, 0}));
}

TEST(BoneTest, RotatedChainGivesTheHandComputedModelMatrix)
{
    CBone root;
    root.id = 1;
    root.Translate({0, 30, 0}, false);
    root.AddAxis({0, 0, 1, 0, 0});
    root.Rotate(90.0F, 0);
    auto child = std::make_unique<CBone>();
    child->id = 2;
    child->Translate({4, 0, 0}, false);
    child->Translate({-6, 0, 0}, true);   // (4, 0, 0) − (−6, 0, 0)
    child->AddAxis({1, 0, 0, -90, 90});
    child->Rotate(90.0F, 0);
    root.AddChild(std::move(child));

    std::vector<std::pair<int, Matrix4>> seen;
    // The root is visited before its child, so seen[1] is the child's matrix with the root's
    // already multiplied in.
    VisitModelMatrices(root, Matrix4(), [&](const CBone& bone, const Matrix4& m) { seen.emplace_back(bone.id, m); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, 2);
    // T(0,30,0) Rz(90) T(10,0,0) Rx(90): rotation columns (0,1,0), (0,0,1), (1,0,0), origin (0,40,0).
    const float expected[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 40, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(seen[1].second.elements()[i], expected[i], 1e-5) << i;
    // The point picks the second rotation column, (0, 0, 1), and the origin (0, 40, 0) is added:
    // (0, 40, 1).
    const Vec3f p = seen[1].second.Transform({0, 1, 0});
    EXPECT_NEAR(p[0], 0, 1e-5);
    EXPECT_NEAR(p[1], 40, 1e-5);
    EXPECT_NEAR(p[2], 1, 1e-5);
}

TEST(BoneTest, SuccessiveRotationsTurnAboutTheRotatedAxes)
{
    CBone bone;
    bone.AddAxis({0, 0, 1, 0, 0});
    bone.AddAxis({1, 0, 0, 0, 0});
    bone.Rotate(90.0F, 0);
    bone.Rotate(90.0F, 1);
    // The later turn stands on the right, so it acts about the bone's already turned x axis. The
    // order matters: this product carries y to z, while the swapped one would carry y to −x.
    ExpectMatrixNear(bone.rotationMatrix(), Matrix4::Rotation(90.0F, {0, 0, 1}) * Matrix4::Rotation(90.0F, {1, 0, 0}));
}

TEST(BoneTest, RotateKeepsWithinTheLimits)
{
    struct Case {
        const char* name;
        float lower, upper;
        float before, step;
        int axis;
        float angleAfter;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"step past the upper limit stops at it", -90, 90, 80, 20, 0, 90},
        {"step at the limit turns no further", -90, 90, 90, 5, 0, 90},
        {"landing exactly on the limit", -90, 90, 70, 20, 0, 90},
        {"step past the lower limit stops at it", -90, 90, -80, -25, 0, -90},
        {"inside the limits", -30, 120, 10, -35, 0, -25},
        {"both limits 0 accept any step", 0, 0, 300, 200, 0, 500},
        {"an axis the bone lacks does nothing", -90, 90, 10, 20, 1, 10},
        {"a negative axis index does nothing", -90, 90, 10, 20, -1, 10},
        {"not-a-number does nothing on an unlimited axis", 0, 0, 10, nan, 0, 10},
        {"not-a-number does nothing on a limited axis", -90, 90, 10, nan, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBone bone;
        const BoneAxis axis{0, 1, 0, c.lower, c.upper};
        bone.AddAxis(axis);
        // The starting angle is reached through Rotate too, so it must itself lie within the
        // limits of the case. In the first case 80 + 20 stops at 90, and the matrix may turn by 10
        // more, not by 20.
        bone.Rotate(c.before, 0);
        ASSERT_FLOAT_EQ(bone.angles()[0], c.before);
        bone.Rotate(c.step, c.axis);
        EXPECT_FLOAT_EQ(bone.angles()[0], c.angleAfter);
        // The matrix has turned by exactly the angle change.
        ExpectMatrixNear(bone.rotationMatrix(), Matrix4::Rotation(c.angleAfter, {0, 1, 0}));
    }
}

TEST(BoneTest, FindSearchesTheSubtreeDepthFirst)
{
    CBone root;
    root.id = 1;
    CBone& leg = root.AddChild(std::make_unique<CBone>());
    leg.id = 4;
    CBone& talus = leg.AddChild(std::make_unique<CBone>());
    talus.id = 61;
    CBone& other = root.AddChild(std::make_unique<CBone>());
    other.id = 61;
    // Two bones share id 61. The one below leg wins although the other is a direct child of the
    // root, because leg's whole subtree is searched before its sibling.
    EXPECT_EQ(root.Find(61), &talus);
    EXPECT_EQ(root.Find(1), &root);
    EXPECT_EQ(root.Find(0), nullptr);
    // The search goes downwards only, so a bone does not find its parent.
    EXPECT_EQ(leg.Find(1), nullptr);
}

TEST(BoneTest, AxesAnglesSnapshotsAndResetStayInStep)
{
    CBone bone;
    bone.Translate({1, 2, 3}, false);
    bone.AddAxis({0, 0, 1, -45, 45});
    bone.AddAxis({1, 0, 0, 0, 0});
    ASSERT_EQ(bone.mesh.axisLines.size(), 2u);
    EXPECT_FLOAT_EQ(bone.mesh.axisLines[0].z, 1.0F);
    // The line takes the axis direction but not the limit: upper is 0 here although the axis was
    // added with 45.
    EXPECT_FLOAT_EQ(bone.mesh.axisLines[0].upper, 0.0F);
    bone.Rotate(30, 0);
    bone.TakeSnapshot();
    bone.Rotate(-10, 1);
    bone.ResetRotation();
    EXPECT_EQ(bone.angles(), (std::vector<float>{0, 0}));
    // The snapshot keeps the angles of the moment it was taken: neither the later turn about axis
    // 1 nor the reset reaches it. The offset survives the reset as well.
    EXPECT_EQ(bone.snapshot(), (std::vector<float>{30, 0}));
    ExpectMatrixNear(bone.rotationMatrix(), Matrix4());
    ExpectMatrixNear(bone.offsetMatrix(), Matrix4::Translation({1, 2, 3}));
}

} // namespace
} // namespace skelvio
