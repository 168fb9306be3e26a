/*
 * Fills missing joint positions in place, taking each joint on its own in one pass over the
 * frames. Gaps between two sightings are interpolated linearly, while frames before the first or
 * after the last copy the nearest one. A joint with no sighting stays empty.
 */
#include "markora/core/joint_gap_filling.h"

#include <cmath>
#include <optional>

namespace markora {
namespace {

JointPoint Between(const JointPoint& a, const JointPoint& b, double t)
{
    // Widening to double before subtracting keeps distant coordinates from overflowing 32 bits.
    return {static_cast<std::int32_t>(std::lround(a.x + (double(b.x) - a.x) * t)),
            static_cast<std::int32_t>(std::lround(a.y + (double(b.y) - a.y) * t))};
}

} // namespace

void FillJointGaps(std::vector<JointFrame>& frames)
{
    for (int j = 0; j < kJointCount; ++j) {
        std::optional<std::size_t> previous;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            if (!frames[f][j])
                continue;
            const JointPoint here = *frames[f][j];
            if (!previous) {
                for (std::size_t g = 0; g < f; ++g)
                    frames[g][j] = here;
            } else {
                const JointPoint before = *frames[*previous][j];
                const double span = double(f - *previous);
                // With x = 10 at frame 2 and 20 at frame 6, frame 3 gets t = 0.25 and 12.5,
                // rounded to 13.
                for (std::size_t g = *previous + 1; g < f; ++g)
                    frames[g][j] = Between(before, here, double(g - *previous) / span);
            }
            previous = f;
        }
        if (previous)
            for (std::size_t g = *previous + 1; g < frames.size(); ++g)
                frames[g][j] = frames[*previous][j];
    }
}

} // namespace markora
