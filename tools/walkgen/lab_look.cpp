/*
 * Paints a synthetic lab picture in three passes whose order matters. PaintRoom overwrites the
 * whole picture, so it comes first; PaintWalker draws over it; Expose then changes the finished
 * bytes in place, and running it twice would apply light and noise twice. The light map is
 * computed in the constructor and read by Expose.
 */
#include "tools/walkgen/lab_look.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace walkgen {
namespace {

constexpr Bgr kFarSkin{100, 125, 180};
constexpr Bgr kBelt{50, 52, 55};
constexpr int kNoise = 6;

Bgr Wall(int camera, int x, int y)
{
    // The two waves add up to at most 9 levels either way; the camera number shifts the first, so
    // the cameras see different walls.
    const int band = static_cast<int>(std::sin(x * 0.03 + camera) * 6 + std::sin(y * 0.07) * 3);
    return {150 + band, 180 + band, 205 + band};
}

// Planks with a grain running along them and a dark seam every 90 columns.
Bgr Floor(int x, int y)
{
    // The wave along x repeats about every 126 columns, and the inner sine shifts its phase from
    // row to row, so the streaks do not line up.
    const int grain = static_cast<int>(std::sin(x * 0.05 + std::sin(y * 0.9) * 3) * 12);
    const int seam = x % 90 < 2 ? 30 : 0;
    return {60 + grain - seam, 100 + grain - seam, 150 + grain - seam};
}

} // namespace

LabLook::LabLook(int width, int height, int camera) : m_width(width), m_height(height), m_camera(camera)
{
    // One lamp high up on one side; the far corners get three quarters of the light.
    const double lampX = (camera == 1 ? 0.3 : 0.7) * width, lampY = 0.2 * height, spread = 0.45 * width;
    m_light.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double d2 = (x - lampX) * (x - lampX) + (y - lampY) * (y - lampY);
            // The factor is 1.17 under the lamp, about 0.99 one spread away, and tends to 0.72 far
            // off.
            m_light[static_cast<std::size_t>(y) * width + x] = static_cast<float>(0.72 + 0.45 * std::exp(-d2 / (2 * spread * spread)));
        }
}

void LabLook::PaintRoom(Canvas& canvas, double groundRow, double beltLeft, double beltRight) const
{
    const int floorRow = static_cast<int>(groundRow) - 10;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            canvas.Put(x, y, y < floorRow ? Wall(m_camera, x, y) : Floor(x, y));
    // Centred 4 rows below the ground row with half-width 6, the belt reaches from 2 rows above it
    // to 10 below.
    canvas.Capsule({beltLeft, groundRow + 4}, {beltRight, groundRow + 4}, 6, kBelt);
}

void LabLook::PaintWalker(Canvas& canvas, const WalkPose& pose, const Projector& project, double s) const
{
    const Point2 hip = pose.near.hip;
    // The trunk, and the near arm swinging against the near leg with its hand above the hip.
    canvas.Capsule(project({hip.x, hip.y + 8}), project({hip.x, hip.y + 55}), 17 * s, kLabShirt);
    canvas.Capsule(project({hip.x, hip.y - 2}), project({hip.x, hip.y + 10}), 15 * s, kLabShorts);
    // The arm hangs straight at a hip angle of 10 degrees; at 30 it swings by -12 degrees, against
    // the leg.
    const double swing = -0.6 * (pose.near.angles.hip - 10) * 3.14159265 / 180;
    const Point2 shoulder{hip.x, hip.y + 50};
    const Point2 elbow{shoulder.x + 26 * std::sin(swing), shoulder.y - 26 * std::cos(swing)};
    const Point2 wrist{elbow.x + 17 * std::sin(swing + 0.5), elbow.y - 17 * std::cos(swing + 0.5)};
    auto drawLeg = [&](const LegPose& leg, Bgr skin) {
        // The hem lies 45 % of the way from hip to knee. Shorts and shoe are drawn after the skin
        // so that they cover it.
        const Point2 hem{leg.hip.x + 0.45 * (leg.knee.x - leg.hip.x), leg.hip.y + 0.45 * (leg.knee.y - leg.hip.y)};
        canvas.Capsule(project(leg.knee), project(leg.ankle), 4.5 * s, skin);
        canvas.Capsule(project(hem), project(leg.knee), 5.8 * s, skin);
        canvas.Capsule(project(leg.hip), project(hem), 7.5 * s, kLabShorts);
        canvas.Capsule(project(leg.heelBack), project(leg.toeTip), 3.5 * s, kLabShoe);
        canvas.Capsule(project(leg.ankle), project(leg.heelBack), 4 * s, kLabShoe);
    };
    drawLeg(pose.far, kFarSkin);
    drawLeg(pose.near, kLabSkin);
    canvas.Capsule(project(shoulder), project(elbow), 4.5 * s, Scaled(kLabShirt, 0.9));
    canvas.Capsule(project(elbow), project(wrist), 3.2 * s, kLabSkin);
    // A segment of no length draws a round hand.
    canvas.Capsule(project(wrist), project(wrist), 3.8 * s, kLabSkin);
    // Markers come last so that no limb hides them; their radius is in pixels and does not scale
    // with s.
    for (const Point2& m : pose.near.markers)
        canvas.ShadedMarker(project(m), 5.0);
}

void LabLook::Expose(std::vector<std::uint8_t>& bgr, std::uint32_t seed, bool flash) const
{
    // One draw per channel in a fixed order makes the noise repeatable for a seed, though the
    // distribution's results may differ between standard libraries.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-kNoise, kNoise);
    const int lift = flash ? 60 : 0;
    for (std::size_t p = 0; p < m_light.size(); ++p)
        for (int c = 0; c < 3; ++c) {
            std::uint8_t& v = bgr[p * 3 + c];
            // A value of 100 at light 1.17 with noise -6 and the flash gives 117 - 6 + 60 = 171.
            v = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * m_light[p])) + noise(rng) + lift, 0, 255));
        }
}

} // namespace walkgen
