#pragma once

#include "labfiles/foot_event.h"
#include "labfiles/lab_sample.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace labfiles {

enum class LengthUnit { Pixels, Metres };

/// How a reader takes what a file leaves open.
struct LabReadOptions {
    /// A C3D point at exactly (0, 0, 0) with a valid residual is a gap, as older systems
    /// marked a missing marker; said in LabData::notes.
    bool zeroIsGap = true;
};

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
    std::vector<FootEvent> events;   ///< in the file's order; only C3D files carry them
    /// A C3D file's POINT:X_SCREEN and Y_SCREEN as it states them ("+X", "-Z"): how its writer
    /// meant it laid out, a hint only (real files carry wrong ones); empty where it has none.
    std::string xScreen, yScreen;
    /// What a reader chose where the file leaves a choice (samples it took for gaps), each a
    /// sentence naming the file, for the program to tell the user.
    std::vector<std::string> notes;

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
