/*
 * Turns a marked line of known length into a scale in metres per pixel, and back into text. Parse
 * splits the text into five numbers and hands them to FromLine, which checks the values and builds
 * the object, so both ways in obey the same rules. Format writes the stored line, not the scale,
 * so that Parse can rebuild both.
 */
#include "labfiles/calibration.h"

#include "common/parse_number.h"

#include <array>
#include <charconv>
#include <cmath>

namespace labfiles {

common::Outcome<Calibration> Calibration::FromLine(const CalibrationLine& line)
{
    // An infinite or undefined coordinate makes this length non-finite too, so one test covers all
    // four. Points (0, 0) and (300, 400) lie 500 pixels apart; with 2 metres the scale is 0.004.
    const double pixels = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
    if (!std::isfinite(pixels) || pixels == 0)
        return {std::nullopt, {common::StatusCode::Malformed, "The calibration line has no length: draw it between two different points."}};
    if (!std::isfinite(line.metres) || line.metres <= 0)
        return {std::nullopt, {common::StatusCode::Malformed, "The calibration distance must be a positive number of metres."}};
    return {Calibration(line, line.metres / pixels), {}};
}

common::Outcome<Calibration> Calibration::Parse(std::string_view text)
{
    // Infinite and undefined values are read here and refused by FromLine, with its messages.
    constexpr common::NumberSyntax kValue{.plusSign = false, .infinityAndNan = true};
    std::array<double, 5> values{};
    std::string_view rest = text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool last = i + 1 == values.size();
        // The last field takes all the remaining text, so a surplus sixth value ends up in the
        // number to be parsed and is not silently dropped.
        const std::size_t comma = last ? rest.size() : rest.find(',');
        const auto value = comma == std::string_view::npos ? std::nullopt : common::ParseNumber<double>(rest.substr(0, comma), kValue);
        if (!value)
            return {std::nullopt, {common::StatusCode::Malformed, "The calibration \"" + std::string(text) + "\" is not X1,Y1,X2,Y2,METRES "
                                   "(four pixel coordinates and a distance in metres)."}};
        values[i] = *value;
        rest.remove_prefix(last ? comma : comma + 1);
    }
    return FromLine({values[0], values[1], values[2], values[3], values[4]});
}

std::string Calibration::Format() const
{
    std::string out;
    for (const double v : {m_line.x1, m_line.y1, m_line.x2, m_line.y2, m_line.metres}) {
        if (!out.empty())
            out += ',';
        // Without a precision, to_chars writes the shortest text that reads back to the same
        // double, at most 24 characters.
        char buffer[32];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    }
    return out;
}

} // namespace labfiles
