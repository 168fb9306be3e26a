#pragma once

#include "labfiles/lab_sample.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace labfiles {

enum class LengthUnit { Pixels, Metres };

/// Marker trajectories sampled at one rate (on average, when `times` gives each frame its own).
/// A sample that was not measured is a gap and stays one: nothing here invents a value for it.
struct LabData {
    double frameRate = 0;
    /// Seconds from the first frame to each frame, for frames not evenly spaced (a video of
    /// varying rate); empty: frame f at f / frameRate.
    std::vector<double> times;
    LengthUnit unit = LengthUnit::Metres;
    std::vector<std::string> markers;
    std::size_t frameCount = 0;
    std::vector<LabSample> samples;  ///< marker m of frame f is element f·markers + m

    double TimeOf(std::size_t frame) const
    {
        return frame < times.size() ? times[frame] : static_cast<double>(frame) / frameRate;
    }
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
