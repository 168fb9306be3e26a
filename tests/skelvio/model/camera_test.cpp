/*
 * Checks the vector arithmetic, the axis rotation and the orbiting camera built on them, using
 * quarter turns whose results can be read off by hand. The camera starts 110 in front of its
 * target, looking along −z. Orbits turn the eye about the target together with the camera's own
 * axes, pans shift eye and target alike, and a dolly moves the eye alone, so each call starts from
 * the state the last one left.
 */
#include "skelvio/model/camera.h"
#include "skelvio/model/rotation_matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skelvio {
namespace {

// For a quarter turn the factor is off by about 1e-10 radians, which moves an eye 110 away by
// about 1.2e-8, well inside this tolerance.
constexpr double kEps = 1e-6;  // the degree factor is not exactly pi / 180

void ExpectNear(const CVector3& actual, const CVector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

TEST(Vector3, AngleCrossAndArithmetic)
{
    const CVector3 a{100, 0, 0};
    const CVector3 r{0, -100, 0};
    // Angle carries no sign: it gives 90 here although the turn from a to r is clockwise. The sign
    // shows only in the cross product, whose z is 100 · −100 = −10000.
    EXPECT_NEAR(a.Angle(r), 90.0, kEps);
    EXPECT_DOUBLE_EQ(a.Cross(r).z, -10000.0);
    EXPECT_NEAR((CVector3{1, 1, 0}).Angle({1, 0, 0}), 45.0, kEps);
    EXPECT_NEAR((CVector3{-2, 0, 0}).Angle({3, 0, 0}), 180.0, kEps);
    // A vector of length 0 has no angle to anything, and the result is NaN, so callers have to
    // check for it.
    EXPECT_TRUE(std::isnan((CVector3{}).Angle({1, 0, 0})));
    ExpectNear((CVector3{1, 2, 3} + CVector3{1, 1, 1}) * 2 - CVector3{4, 6, 8}, {0, 0, 0}, "sum");
    ExpectNear((CVector3{0, 3, 4}).Normalized(), {0, 0.6, 0.8}, "normalized");
}

TEST(RotationMatrix, TurnsCounterClockwiseAboutTheAxis)
{
    struct Case {
        CVector3 axis;
        double degrees;
        CVector3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 1}, 90, {1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, 90, {0, 0, 1}, {1, 0, 0}},
        {{1, 0, 0}, -90, {0, 1, 0}, {0, 0, -1}},
        {{0, 0, 1}, 180, {1, 2, 3}, {-1, -2, 3}},
        {{0, 0, 1}, 0, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const CVector3 out = CRotationMatrix(c.axis, c.degrees) * c.in;
        EXPECT_NEAR(out.x, c.out.x, 1e-8);
        EXPECT_NEAR(out.y, c.out.y, 1e-8);
        EXPECT_NEAR(out.z, c.out.z, 1e-8);
    }
    // The degree factor is the one the view has always used, not std::numbers::pi / 180.
    EXPECT_DOUBLE_EQ(CRotationMatrix({0, 0, 1}, 30)(1, 0), std::sin(30 * 0.01745329252111111));
}

TEST(Camera, DefaultPlacement)
{
    const CCamera c;
    ExpectNear(c.position, {0, 0, 110}, "position");
    ExpectNear(c.target, {0, 0, 0}, "target");
    ExpectNear(c.up, {0, 1, 0}, "up");
    ExpectNear(c.right, {1, 0, 0}, "right");
    ExpectNear(c.direction, {0, 0, -1}, "direction");
}

TEST(Camera, OrbitAroundUpNinetyDegrees)
{
    CCamera c;
    c.OrbitAroundUp(90);
    ExpectNear(c.position, {110, 0, 0}, "position");
    ExpectNear(c.direction, {-1, 0, 0}, "direction");
    ExpectNear(c.right, {0, 0, -1}, "right");
    ExpectNear(c.up, {0, 1, 0}, "up");
    ExpectNear(c.target, {0, 0, 0}, "target");
}

TEST(Camera, OrbitAroundRightTurnsTheOtherWayAboutTheCurrentRight)
{
    CCamera c;
    c.OrbitAroundRight(90);  // about (1, 0, 0) by −90: the eye rises over the target
    ExpectNear(c.position, {0, 110, 0}, "position");
    ExpectNear(c.direction, {0, -1, 0}, "direction");
    ExpectNear(c.up, {0, 0, -1}, "up");
    ExpectNear(c.right, {1, 0, 0}, "right");

    // Shows that the axis is the camera's current right. About the fixed x axis, the eye at (110,
    // 0, 0) would not move at all.
    CCamera turned;
    turned.OrbitAroundUp(90);
    turned.OrbitAroundRight(90);  // right is now (0, 0, −1)
    ExpectNear(turned.position, {0, 110, 0}, "position after both orbits");
    ExpectNear(turned.up, {-1, 0, 0}, "up after both orbits");
}

TEST(Camera, OrbitKeepsTheDistanceToAMovedTarget)
{
    CCamera c;
    // A positive PanRight moves the camera against its right vector, so x becomes −10, while PanUp
    // moves it along up.
    c.PanRight(10);
    c.PanUp(5);
    ExpectNear(c.target, {-10, 5, 0}, "panned target");
    ExpectNear(c.position, {-10, 5, 110}, "panned position");
    c.OrbitAroundUp(37);
    c.OrbitAroundRight(-21);
    // These tolerances are tighter than kEps because a rotation keeps lengths whatever the exact
    // degree factor is.
    EXPECT_NEAR((c.position - c.target).Length(), 110.0, 1e-9);
    EXPECT_NEAR(c.right.Length(), 1.0, 1e-12);
    EXPECT_NEAR(c.up.Length(), 1.0, 1e-12);
}

TEST(Camera, DollyMovesAlongDirectionOnly)
{
    CCamera c;
    // The direction is (0, 0, −1), so −4 backs the eye off to 114, and two steps of 4 then bring
    // it to 106.
    c.Dolly(-4);
    ExpectNear(c.position, {0, 0, 114}, "zoomed out");
    c.Dolly(4);
    c.Dolly(4);
    ExpectNear(c.position, {0, 0, 106}, "zoomed in");
    ExpectNear(c.target, {0, 0, 0}, "target stays");
}

} // namespace
} // namespace skelvio
