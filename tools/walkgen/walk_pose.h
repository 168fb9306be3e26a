#pragma once

#include "tools/walkgen/gait_curves.h"

#include <array>

namespace walkgen {

/// A point of the body's side view in centimetres: x forward (walking direction), y up from
/// the ground.
struct Point2 {
    double x = 0;
    double y = 0;
};

/// Marker order as the figure wears them, top to bottom.
enum MarkerSlot { kHipMarker, kKneeMarker, kAnkleMarker, kHeelMarker, kToesMarker, kMarkerCount };

/// One leg's joints, foot outline and marker centres at one moment.
struct LegPose {
    JointAngles angles;
    Point2 hip, knee, ankle;
    Point2 heelBack, toeTip;  // the sole's two ends
    double footPitch = 0;     // degrees, toes up positive
    std::array<Point2, kMarkerCount> markers;
};

/// Both legs of a person walking on a treadmill (the hip stays over x = 0), the pelvis height
/// set so the lower foot touches the ground.
struct WalkPose {
    LegPose near;  // the leg facing the camera, which wears the markers
    LegPose far;
};

/// Body dimensions in centimetres; marker places on the foot in the foot's own frame (origin
/// the back of the heel on the sole, x towards the toes, y up).
struct Body {
    double thigh = 42;
    double shank = 41;
    double footLength = 25;
    Point2 ankleInFoot{4, 11};
    Point2 heelMarkerInFoot{0, 5};
    Point2 toesMarkerInFoot{13, 0.5};
};

/// The pose of both legs `seconds` after initial contact of the near leg.
WalkPose PoseAt(const GaitCurves& curves, const Body& body, double cycleSeconds, double seconds);

} // namespace walkgen
