#pragma once

#include <QSurfaceFormat>

namespace skelvio {

/// The view's pixel format: double-buffered RGBA with alpha, 16 depth and 8 stencil bits, in a
/// compatibility-profile context so the fixed-function calls work.
QSurfaceFormat SkelvioGlFormat();

} // namespace skelvio
