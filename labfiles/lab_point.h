#pragma once

#include "common/point3.h"

namespace labfiles {

/// One marker position: lab coordinates in metres, or image pixels (z unused) for pixel data.
using LabPoint = common::Point3<double>;

} // namespace labfiles
