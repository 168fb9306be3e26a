/*
 * Decides the walking direction by a vote of the frames' foot markers, with the hip's net travel
 * as the tie-breaker.
 */
#include "analyser/model/gait/walking_direction.h"

namespace analyser::cycles {

int WalkingDirection(const LegTrack& leg)
{
    // Each usable frame counts one: 60 frames with toes right of the heel and 40 left give 20,
    // hence +1.
    int ahead = 0;
    for (std::size_t f = 0; f < leg.FrameCount(); ++f) {
        const PlanePoint& heel = leg.At(kHeel, f);
        const PlanePoint& toes = leg.At(kToes, f);
        if (heel.Present() && toes.Present() && toes.x != heel.x)
            ahead += toes.x > heel.x ? 1 : -1;
    }
    if (ahead != 0)
        return ahead > 0 ? 1 : -1;
    const PlanePoint* first = nullptr;
    const PlanePoint* last = nullptr;
    for (const PlanePoint& hip : leg.joints[kHip]) {
        if (!hip.Present())
            continue;
        if (!first)
            first = &hip;
        last = &hip;
    }
    if (!first || last->x == first->x)
        return 0;
    return last->x > first->x ? 1 : -1;
}

} // namespace analyser::cycles
