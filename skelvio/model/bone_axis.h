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

} // namespace skelvio
