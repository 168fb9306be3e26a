#pragma once

#include "labfiles/lab_sample.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace labfiles {

enum class LengthUnit { Pixels, Metres };

/// Marker trajectories sampled at one rate. A sample that was not measured is a gap and stays
/// one: nothing here invents a value for it.
struct LabData {
    double frameRate = 0;
    LengthUnit unit = LengthUnit::Metres;
    std::vector<std::string> markers;
    std::size_t frameCount = 0;
    std::vector<LabSample> samples;  ///< marker m of frame f is element f·markers + m

    const LabSample& At(std::size_t frame, std::size_t marker) const
    {
        return samples.at(frame * markers.size() + marker);
    }
    LabSample& At(std::size_t frame, std::size_t marker)
    {
        return samples.at(frame * markers.size() + marker);
    }
};

} // namespace labfiles
