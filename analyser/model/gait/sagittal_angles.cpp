#include "analyser/model/gait/sagittal_angles.h"

#include <numbers>

namespace analyser::cycles {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

// Into (−180, 180], so a difference of two directions never jumps by a full turn.
double Wrapped(double degrees)
{
    while (degrees > 180)
        degrees -= 360;
    while (degrees <= -180)
        degrees += 360;
    return degrees;
}

// The segment from `from` to `to` against the downward vertical, its far end forward positive.
double SegmentAngle(const PlanePoint& from, const PlanePoint& to, int direction)
{
    return std::atan2(direction * (to.x - from.x), to.y - from.y) * kDegrees;
}

} // namespace

SagittalAngles AnglesAt(const LegTrack& leg, std::size_t frame, int direction)
{
    const PlanePoint& hip = leg.At(kHip, frame);
    const PlanePoint& knee = leg.At(kKnee, frame);
    const PlanePoint& ankle = leg.At(kAnkle, frame);
    const PlanePoint& heel = leg.At(kHeel, frame);
    const PlanePoint& toes = leg.At(kToes, frame);
    SagittalAngles angles;
    const double thigh = SegmentAngle(hip, knee, direction);
    const double shank = SegmentAngle(knee, ankle, direction);
    // The shank's forward perpendicular rises by the shank angle above the horizontal.
    const double foot = std::atan2(heel.y - toes.y, direction * (toes.x - heel.x)) * kDegrees;
    if (hip.Present() && knee.Present())
        angles.hip = thigh;
    if (hip.Present() && knee.Present() && ankle.Present())
        angles.knee = Wrapped(thigh - shank);
    if (knee.Present() && ankle.Present() && heel.Present() && toes.Present())
        angles.ankle = Wrapped(foot - shank);
    return angles;
}

std::vector<SagittalAngles> LegAngles(const LegTrack& leg, int direction, double ankleOffset)
{
    std::vector<SagittalAngles> angles(leg.FrameCount());
    for (std::size_t f = 0; f < angles.size(); ++f) {
        angles[f] = AnglesAt(leg, f, direction);
        angles[f].ankle -= ankleOffset;
    }
    return angles;
}

} // namespace analyser::cycles
