#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace labfiles {

enum class LengthUnit { Pixels, Metres };

/// One marker position: lab coordinates in metres, or image pixels (z unused) for pixel data.
struct LabPoint {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const LabPoint&, const LabPoint&) = default;
};

/// Marker trajectories sampled at one rate. A sample that was not measured is a gap and stays
/// one: nothing here invents a value for it.
struct LabData {
    double frameRate = 0;
    LengthUnit unit = LengthUnit::Metres;
    std::vector<std::string> markers;
    std::size_t frameCount = 0;
    std::vector<std::optional<LabPoint>> samples;  ///< marker m of frame f is element f·markers + m

    const std::optional<LabPoint>& At(std::size_t frame, std::size_t marker) const
    {
        return samples.at(frame * markers.size() + marker);
    }
    std::optional<LabPoint>& At(std::size_t frame, std::size_t marker)
    {
        return samples.at(frame * markers.size() + marker);
    }
};

/// A reader's answer: the whole file, or no data and a message naming the file and the place.
struct LabOutcome {
    std::optional<LabData> data;
    std::string error;
};

} // namespace labfiles
