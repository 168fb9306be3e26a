#pragma once

namespace skelvio {

/// A rotation axis of a bone with its limits in degrees; limits 0 and 0 mean unlimited.
struct BoneAxis {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float lower = 0.0F;
    float upper = 0.0F;
};

/// A bone's axes by their order in the axis file: the mouse turns the first with the left
/// button, the second with the right and the third with both; joint tracks drive the pelvis
/// about its second axis and every other bone about its first.
enum AxisIndex : int { kFirstAxis = 0, kSecondAxis = 1, kThirdAxis = 2 };

} // namespace skelvio
