/*
 * Fills gaps one joint at a time, giving jointtrack::FillGaps access to that joint's slot in each
 * frame.
 */
#include "markora/model/joint_gap_filling.h"

#include "jointtrack/gap_filling.h"

#include <cmath>
#include <optional>

namespace markora {
namespace {

JointPoint Between(const JointPoint& a, const JointPoint& b, double t)
{
    // Subtracting as double avoids integer overflow; 10 to 20 at 0.25 gives 12.5, rounded to 13.
    return {static_cast<std::int32_t>(std::lround(a.x + (double(b.x) - a.x) * t)),
            static_cast<std::int32_t>(std::lround(a.y + (double(b.y) - a.y) * t))};
}

} // namespace

void FillJointGaps(std::vector<JointFrame>& frames)
{
    for (int j = 0; j < kJointCount; ++j)
        jointtrack::FillGaps(frames.size(), [&](std::size_t f) -> std::optional<JointPoint>& { return frames[f][j]; },
                             Between);
}

} // namespace markora
