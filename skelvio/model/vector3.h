#pragma once

namespace skelvio {

/// A vector of three doubles: camera placement and the joint-angle measurements.
struct CVector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    CVector3 operator+(const CVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    CVector3 operator-(const CVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    CVector3 operator*(double s) const { return {x * s, y * s, z * s}; }

    double Dot(const CVector3& o) const { return x * o.x + y * o.y + z * o.z; }
    double Length() const;
    /// This vector scaled to length 1; the zero vector stays zero.
    CVector3 Normalized() const;
    CVector3 Cross(const CVector3& o) const;
    /// The angle between the two vectors in degrees, acos(a·b / (|b|·|a|)) × 180/π without
    /// clamping: NaN for a zero-length vector or a cosine that rounding put outside −1 … 1.
    double Angle(const CVector3& o) const;
};

} // namespace skelvio
