/*
 * Builds the pose of two legs from joint angles by chaining segments from hip to knee to ankle and
 * then fitting the foot onto the ankle. Each leg first hangs from a hip at height 0; PoseAt then
 * raises both by one common amount until the lowest sole end is at height 0. Both legs follow the
 * same curves, half a cycle apart.
 */
#include "tools/walkgen/walk_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace walkgen {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Segment angles are measured from the downward vertical, distal end forward positive.
Point2 Along(Point2 from, double length, double angleFromVertical)
{
    const double a = Radians(angleFromVertical);
    return {from.x + length * std::sin(a), from.y - length * std::cos(a)};
}

Point2 FootPoint(Point2 origin, double pitch, Point2 inFoot)
{
    const double a = Radians(pitch);
    return {origin.x + inFoot.x * std::cos(a) - inFoot.y * std::sin(a),
            origin.y + inFoot.x * std::sin(a) + inFoot.y * std::cos(a)};
}

// The leg hanging from a hip at height 0; the caller lifts it onto the ground.
LegPose LegAt(const JointAngles& angles, const Body& body)
{
    LegPose leg;
    leg.angles = angles;
    const double thighAngle = angles.hip;
    // Bending the knee turns the shank backwards: hip 30 and knee 20 leave the shank at 10
    // degrees, and ankle 5 then gives a foot pitch of 15.
    const double shankAngle = thighAngle - angles.knee;
    leg.footPitch = shankAngle + angles.ankle;
    leg.knee = Along(leg.hip, body.thigh, thighAngle);
    leg.ankle = Along(leg.knee, body.shank, shankAngle);
    // The ankle is known but the foot's origin is not, so the ankle's rotated offset within the
    // foot is subtracted from it.
    const Point2 ankleOffset = FootPoint({0, 0}, leg.footPitch, body.ankleInFoot);
    const Point2 origin{leg.ankle.x - ankleOffset.x, leg.ankle.y - ankleOffset.y};
    leg.heelBack = origin;
    leg.toeTip = FootPoint(origin, leg.footPitch, {body.footLength, 0});
    leg.markers = {leg.hip, leg.knee, leg.ankle, FootPoint(origin, leg.footPitch, body.heelMarkerInFoot),
                   FootPoint(origin, leg.footPitch, body.toesMarkerInFoot)};
    return leg;
}

// The markers are copies of the points, so they must be moved as well.
void Lift(LegPose& leg, double dy)
{
    for (Point2* p : {&leg.hip, &leg.knee, &leg.ankle, &leg.heelBack, &leg.toeTip})
        p->y += dy;
    for (Point2& m : leg.markers)
        m.y += dy;
}

// The sole is a straight line, so its lowest point is one of its ends.
double Lowest(const LegPose& leg) { return std::min(leg.heelBack.y, leg.toeTip.y); }

} // namespace

WalkPose PoseAt(const GaitCurves& curves, const Body& body, double cycleSeconds, double seconds)
{
    const double phase = seconds / cycleSeconds;
    WalkPose pose{LegAt(curves.At(phase), body), LegAt(curves.At(phase + 0.5), body)};
    // With all angles at 0 the default body gives a lift of 42 + 41 + 11 = 94 cm. Separate lifts
    // would pull the shared hip apart.
    const double lift = -std::min(Lowest(pose.near), Lowest(pose.far));
    Lift(pose.near, lift);
    Lift(pose.far, lift);
    return pose;
}

} // namespace walkgen
