/*
 * Builds the format by value; it is only a request, and the platform may grant other buffer sizes
 * than those asked for.
 */
#include "skelvio/ui/gl_format.h"

namespace skelvio {

QSurfaceFormat SkelvioGlFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(16);
    format.setStencilBufferSize(8);
    return format;
}

} // namespace skelvio
