#pragma once

#include <string>

namespace skelvio::test {

/// A joint-track file of three frames at 25 fps: both legs standing, the knees bending a little
/// more in each frame.
inline std::string StandingTrack()
{
    std::string text = "25\r\n3\r\n1\r\n\r\n";
    for (int f = 0; f < 3; ++f) {
        for (int leg = 0; leg < 2; ++leg) {
            const int hipX = 100 + 10 * leg;
            const int points[5][2] = {{hipX, 100}, {hipX + 5 * f, 200}, {hipX, 300}, {hipX - 10, 310}, {hipX + 30, 310}};
            for (const auto& p : points)
                text += std::to_string(p[0]) + " " + std::to_string(p[1]) + " 0\r\n";
        }
        text += "\r\n";
    }
    return text;
}

} // namespace skelvio::test
