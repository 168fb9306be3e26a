#pragma once

#include "analyser/model/angular_velocity.h"
#include "analyser/model/gait_record.h"
#include "analyser/model/graph_panel.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace analyser {

/// Appends one gait named `path`, whatever file it came from: its y record (drawn by
/// `upperPanel`) to `upperRecords` and its z record (drawn by `lowerPanel`) to `lowerRecords`,
/// with their angular velocities computed. `joint(f, slot)` gives the x, y and z of joint slot
/// 0 … kJointSlots − 1 in frame f < `frames`.
template <class JointAt>
void AppendGaitRecords(const std::string& path, int framesPerSecond, std::size_t frames, JointAt joint, bool inMetres,
                       const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                       std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords)
{
    GaitRecord x(nullptr, path, framesPerSecond);
    GaitRecord y(&upperPanel, path, framesPerSecond);
    GaitRecord z(&lowerPanel, path, framesPerSecond);
    for (std::size_t f = 0; f < frames; ++f)
        for (int slot = 0; slot < kJointSlots; ++slot) {
            const auto& p = joint(f, slot);
            x.AddJointSample(slot, p.x);
            y.AddJointSample(slot, p.y);
            z.AddJointSample(slot, p.z);
        }
    ComputeAngularVelocities(x, y, z);
    y.SetInMetres(inMetres);
    z.SetInMetres(inMetres);

    upperRecords.reserve(upperRecords.size() + 1);
    lowerRecords.reserve(lowerRecords.size() + 1);
    upperRecords.push_back(std::move(y));
    lowerRecords.push_back(std::move(z));
}

} // namespace analyser
