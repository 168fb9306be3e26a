#include "labfiles/calibration.h"

#include <array>
#include <charconv>
#include <cmath>

namespace labfiles {

CalibrationOutcome Calibration::FromLine(const CalibrationLine& line)
{
    const double pixels = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
    if (!std::isfinite(pixels) || pixels == 0)
        return {std::nullopt, "The calibration line has no length: draw it between two different points."};
    if (!std::isfinite(line.metres) || line.metres <= 0)
        return {std::nullopt, "The calibration distance must be a positive number of metres."};
    return {Calibration(line, line.metres / pixels), {}};
}

CalibrationOutcome Calibration::Parse(std::string_view text)
{
    std::array<double, 5> values{};
    const char* p = text.data();
    const char* end = p + text.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto [next, ec] = std::from_chars(p, end, values[i]);
        const bool last = i + 1 == values.size();
        if (ec != std::errc() || (last ? next != end : (next == end || *next != ',')))
            return {std::nullopt, "The calibration \"" + std::string(text) + "\" is not X1,Y1,X2,Y2,METRES "
                                  "(four pixel coordinates and a distance in metres)."};
        p = last ? next : next + 1;
    }
    return FromLine({values[0], values[1], values[2], values[3], values[4]});
}

std::string Calibration::Format() const
{
    std::string out;
    for (const double v : {m_line.x1, m_line.y1, m_line.x2, m_line.y2, m_line.metres}) {
        if (!out.empty())
            out += ',';
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    }
    return out;
}

} // namespace labfiles
