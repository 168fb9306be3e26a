#pragma once

#include "labfiles/lab_data.h"
#include "support/file_text.h"

#include <fstream>
#include <string>

namespace labfiles::test {

/// A small walk in metres (within 6 m, as a lab is): marker m moves along X, every fifth sample of the second
/// marker is a gap.
inline LabData SmallWalk(std::size_t frames = 7, std::vector<std::string> markers = {"L_HIP", "L_KNEE", "R_TOES"})
{
    LabData data;
    data.frameRate = 25;
    data.markers = std::move(markers);
    data.frameCount = frames;
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t m = 0; m < data.markers.size(); ++m) {
            if (m == 1 && f % 5 == 2)
                data.samples.emplace_back();
            else
                data.samples.push_back(common::Point3<double>{0.123456 * static_cast<double>(f % 40) + 0.5 * static_cast<double>(m),
                                                1.0 - 0.2 * static_cast<double>(m) + 1e-6 * static_cast<double>(f),
                                                m == 2 ? -0.25 : 0.0});
        }
    return data;
}

using gait::test::FileText;

} // namespace labfiles::test
