#include "analyser/model/angular_velocity.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace analyser {
namespace {

// The angles of one leg at the ankle, from knee, ankle, heel and toes slots.
struct Leg {
    int knee, ankle, heel, toes;
};
constexpr std::array<Leg, 2> kLegs = {{{1, 2, 3, 4}, {6, 7, 8, 9}}};

// Angles k = 0–3 of frame i in the plane of x and `other`: per leg knee–ankle–toes, then
// knee–ankle–heel.
std::array<double, 4> PlaneAngles(const GaitRecord& x, const GaitRecord& other, std::size_t i)
{
    std::array<double, 4> angles{};
    std::size_t k = 0;
    for (const Leg& leg : kLegs) {
        const auto dx = [&](int s) { return x.JointSample(s, i) - x.JointSample(leg.ankle, i); };
        const auto dy = [&](int s) { return other.JointSample(s, i) - other.JointSample(leg.ankle, i); };
        angles[k++] = AngleBetween(dx(leg.toes), dy(leg.toes), dx(leg.knee), dy(leg.knee));
        angles[k++] = AngleBetween(dx(leg.heel), dy(leg.heel), dx(leg.knee), dy(leg.knee));
    }
    return angles;
}

// A change of 180 degrees or more either way is folded back towards zero in steps of 180.
double NormalisedChange(double now, double before)
{
    double d = now - before;
    while (d >= 180)
        d -= 180;
    while (d <= -180)
        d += 180;
    return d;
}

} // namespace

double AngleBetween(double a, double b, double c, double d)
{
    const double dot = a * c + b * d;
    const double len = std::sqrt(a * a + b * b) * std::sqrt(c * c + d * d);
    if (len == 0)
        return 0;
    return std::acos(std::clamp(dot / len, -1.0, 1.0)) * 57.29577951308232;
}

void ComputeAngularVelocities(const GaitRecord& x, GaitRecord& y, GaitRecord& z)
{
    std::array<double, 4> previousY{}, previousZ{};
    for (std::size_t i = 0; i < z.JointSampleCount(9); ++i) {
        const auto anglesY = PlaneAngles(x, y, i);
        const auto anglesZ = PlaneAngles(x, z, i);
        if (i > 0) {
            for (int k = 0; k < 4; ++k) {
                y.AddUrSample(k, NormalisedChange(anglesY[k], previousY[k]) * y.FramesPerSecond());
                z.AddUrSample(k, NormalisedChange(anglesZ[k], previousZ[k]) * z.FramesPerSecond());
            }
        }
        previousY = anglesY;
        previousZ = anglesZ;
    }
}

} // namespace analyser
