#pragma once

namespace common {

/// A joint or marker position: image pixels (z 0) or lab coordinates, in the precision each
/// program reads it with.
template <class T>
struct Point3 {
    T x = 0, y = 0, z = 0;
    friend bool operator==(const Point3&, const Point3&) = default;
};

} // namespace common
