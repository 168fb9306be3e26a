#include "analyser/model/angular_velocity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using analyser::AngleBetween;
using analyser::GaitRecord;

struct AngleCase {
    double a, b, c, d, degrees;
};

TEST(AngleBetween, GivesDegreesAndHandlesDegenerateVectors)
{
    const AngleCase cases[] = {
        {0, 5, 0, -3, 180},
        {3, 0, 0, 4, 90},
        {2, 2, 5, 5, 0},
        {0, 0, 3, 4, 0},
        {3, 4, 0, 0, 0},
        {0, 0, 0, 0, 0},
        // Rounding puts the raw cosine of these parallel pairs just past ±1.
        {0.1, 0.3, 0.29, 0.87, 0},
        {0.1, 0.7, -0.30000000000000004, -2.0999999999999996, 180},
    };
    for (const AngleCase& c : cases) {
        const double angle = AngleBetween(c.a, c.b, c.c, c.d);
        EXPECT_FALSE(std::isnan(angle)) << c.a << "," << c.b << " / " << c.c << "," << c.d;
        EXPECT_NEAR(angle, c.degrees, 1e-5) << c.a << "," << c.b << " / " << c.c << "," << c.d;
    }
    EXPECT_EQ(AngleBetween(0.1, 0.3, 0.29, 0.87), 0.0);
    EXPECT_EQ(AngleBetween(0.1, 0.7, -0.30000000000000004, -2.0999999999999996), 180.0);
}

// One frame of one leg in x, y and z: knee, ankle, heel and toes positions (slots 1–4, copied
// to 6–9 as Markora writes both halves).
struct LegFrame {
    double knee[3], ankle[3], heel[3], toes[3];
};

struct Records {
    GaitRecord x{nullptr, "t", 25}, y{nullptr, "t", 25}, z{nullptr, "t", 25};
};

Records Build(const std::vector<LegFrame>& frames, int fps = 25)
{
    Records r{GaitRecord(nullptr, "t", fps), GaitRecord(nullptr, "t", fps), GaitRecord(nullptr, "t", fps)};
    GaitRecord* axes[3] = {&r.x, &r.y, &r.z};
    for (const LegFrame& f : frames)
        for (int a = 0; a < 3; ++a)
            for (int half = 0; half < 2; ++half) {
                axes[a]->AddJointSample(5 * half, 0);
                axes[a]->AddJointSample(5 * half + 1, f.knee[a]);
                axes[a]->AddJointSample(5 * half + 2, f.ankle[a]);
                axes[a]->AddJointSample(5 * half + 3, f.heel[a]);
                axes[a]->AddJointSample(5 * half + 4, f.toes[a]);
            }
    analyser::ComputeAngularVelocities(r.x, r.y, r.z);
    return r;
}

// Knee straight up from the ankle at the origin, heel straight back, toes at (tx, ty, tz).
LegFrame Toes(double tx, double ty, double tz = 0) { return {{0, -100, 0}, {0, 0, 0}, {-30, 0, 0}, {tx, ty, tz}}; }

// Toes at `degrees` from the knee direction in the profile plane.
LegFrame ToesAt(double degrees, double tz = 0)
{
    const double rad = degrees / 57.29577951308232;
    return Toes(50 * std::sin(rad), -50 * std::cos(rad), tz);
}

TEST(ComputeAngularVelocities, GivesDegreesPerSecondBetweenFrames)
{
    const Records r = Build({ToesAt(90), ToesAt(92), ToesAt(92), ToesAt(89)});
    ASSERT_EQ(r.y.UrSampleCount(0), 3u);
    EXPECT_NEAR(r.y.UrSample(0, 0), 50, 1e-9);  // 2 degrees in 1/25 s
    EXPECT_NEAR(r.y.UrSample(0, 1), 0, 1e-9);
    EXPECT_NEAR(r.y.UrSample(0, 2), -75, 1e-9);
    for (int k = 0; k < 4; ++k)
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(r.y.UrSample(k, i), r.y.UrSample(k % 2, i)) << "both legs are the same";
            EXPECT_EQ(r.z.UrSample(k, i), 0.0) << "z = 0 gives flat x-z angles";
        }
    EXPECT_EQ(r.y.UrSample(1, 0), 0.0) << "the heel did not move";
    EXPECT_EQ(r.x.UrSampleCount(0), 0u);
}

TEST(ComputeAngularVelocities, FoldsChangesOfHalfATurnOrMore)
{
    // The toes flip from along the knee direction (0°) to against it (180°) and back.
    const Records r = Build({Toes(0, -50), Toes(0, 50), Toes(0, -50), ToesAt(170), ToesAt(10)});
    ASSERT_EQ(r.y.UrSampleCount(0), 4u);
    EXPECT_EQ(r.y.UrSample(0, 0), 0.0) << "+180 is stored as 0";
    EXPECT_EQ(r.y.UrSample(0, 1), 0.0) << "-180 is stored as 0";
    EXPECT_NEAR(r.y.UrSample(0, 2), 170 * 25, 1e-6);
    EXPECT_NEAR(r.y.UrSample(0, 3), -160 * 25, 1e-6);
}

TEST(ComputeAngularVelocities, MeasuresTheTopPlaneFromZ)
{
    // The toes swing sideways in z while the profile stays the same; the knee sits off the
    // picture plane, so the top-plane angle goes from 90 to atan(50 / 20) degrees.
    LegFrame before{{0, -100, 40}, {0, 0, 0}, {-30, 0, 0}, {50, 0, 0}};
    LegFrame after = before;
    after.toes[2] = 20;
    const Records r = Build({before, after}, 50);
    ASSERT_EQ(r.z.UrSampleCount(0), 1u);
    EXPECT_NEAR(r.z.UrSample(0, 0), (std::atan(50.0 / 20.0) * 57.29577951308232 - 90) * 50, 1e-9);
    EXPECT_NEAR(r.y.UrSample(0, 0), 0, 1e-9);
}

TEST(ComputeAngularVelocities, GivesNoSamplesForOneFrameOrNone)
{
    for (const auto& frames : {std::vector<LegFrame>{}, std::vector<LegFrame>{ToesAt(45)}}) {
        const Records r = Build(frames);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(r.y.UrSampleCount(k), 0u);
            EXPECT_EQ(r.z.UrSampleCount(k), 0u);
        }
    }
}

} // namespace
