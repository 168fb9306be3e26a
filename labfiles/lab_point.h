#pragma once

namespace labfiles {

/// One marker position: lab coordinates in metres, or image pixels (z unused) for pixel data.
struct LabPoint {
    double x = 0, y = 0, z = 0;
    friend bool operator==(const LabPoint&, const LabPoint&) = default;
};

} // namespace labfiles
