#pragma once

#include "labfiles/lab_data.h"

#include "common/status.h"

#include <optional>
#include <string>
#include <string_view>

namespace labfiles {

/// Two image points (pixels) a known distance apart, as the user marked them.
struct CalibrationLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double metres = 0;
};


/// The scale of one stream: metres per image pixel, from a line of known length. Lab
/// coordinates put X along the image's x axis and Y up, from the image's bottom-left corner
/// (pixel row `imageHeight`), with Z = 0.
class Calibration {
public:
    /// Refuses a line whose two points coincide and a distance that is not a positive number.
    static common::Outcome<Calibration> FromLine(const CalibrationLine& line);
    /// Reads "X1,Y1,X2,Y2,METRES" (the batch option and the sidecar value).
    static common::Outcome<Calibration> Parse(std::string_view text);

    double MetresPerPixel() const { return m_metresPerPixel; }
    const CalibrationLine& Line() const { return m_line; }
    /// "X1,Y1,X2,Y2,METRES", read back by Parse to the same line.
    std::string Format() const;
    common::Point3<double> ToLab(double x, double y, int imageHeight) const
    {
        return {x * m_metresPerPixel, (imageHeight - y) * m_metresPerPixel, 0};
    }

private:
    Calibration(const CalibrationLine& line, double metresPerPixel) : m_line(line), m_metresPerPixel(metresPerPixel) {}

    CalibrationLine m_line;
    double m_metresPerPixel;
};

} // namespace labfiles
