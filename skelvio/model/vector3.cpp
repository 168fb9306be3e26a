/*
 * Computes lengths, unit vectors, cross products and angles; all but Cross rest on Length, the
 * square root of a vector's dot product with itself.
 */
#include "skelvio/model/vector3.h"

#include <cmath>

namespace skelvio {

double CVector3::Length() const
{
    return std::sqrt(Dot(*this));
}

CVector3 CVector3::Normalized() const
{
    const double len = Length();
    return len > 0.0 ? *this * (1.0 / len) : *this;
}

CVector3 CVector3::Cross(const CVector3& o) const
{
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

double CVector3::Angle(const CVector3& o) const
{
    return std::acos(Dot(o) / (o.Length() * Length())) * 57.29577951308232;
}

} // namespace skelvio
