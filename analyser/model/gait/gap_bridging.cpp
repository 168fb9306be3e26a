/*
 * Fills short gaps in joint tracks by interpolation and tells whether a span of frames still lacks
 * a joint. LongestBridgedGap turns the time limit into the frame limit that BridgeShortGaps takes.
 */
#include "analyser/model/gait/gap_bridging.h"

#include <algorithm>
#include <cmath>

namespace analyser::cycles {

int LongestBridgedGap(double framesPerSecond)
{
    // The small addend keeps a product that rounding puts just under a whole number from losing a
    // frame. At 25 frames per second 2.5 becomes 2.
    return std::max(0, static_cast<int>(std::floor(kLongestBridgedGapSeconds * framesPerSecond + 1e-9)));
}

LegTrack BridgeShortGaps(const LegTrack& track, int longestGap)
{
    LegTrack bridged = track;
    for (auto& joint : bridged.joints) {
        const int n = static_cast<int>(joint.size());
        for (int f = 0; f < n;) {
            if (joint[f].Present()) {
                ++f;
                continue;
            }
            int end = f;
            while (end < n && !joint[end].Present())
                ++end;
            if (f > 0 && end < n && end - f <= longestGap) {
                const PlanePoint a = joint[f - 1], b = joint[end];
                for (int g = f; g < end; ++g) {
                    // For a gap at frames 5 and 6, `end` is 7 and t is 1/3, then 2/3, between the
                    // seen frames 4 and 7.
                    const double t = static_cast<double>(g - f + 1) / (end - f + 1);
                    joint[g] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                }
            }
            f = end;
        }
    }
    return bridged;
}

// `last` is included; frames outside the track are passed over and do not count as missing.
bool JointMissing(const LegTrack& track, int first, int last)
{
    for (const auto& joint : track.joints)
        for (int f = std::max(first, 0); f <= last && f < static_cast<int>(joint.size()); ++f)
            if (!joint[static_cast<std::size_t>(f)].Present())
                return true;
    return false;
}

} // namespace analyser::cycles
