#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace skelvio {

/// Icon 128: a white bone on blue.
QIcon SkelvioIcon();
/// Icon 128's picture at size × size pixels.
QPixmap SkelvioIconPixmap(int size);
/// Cursor 130, the dialog's cursor: an arrow.
QCursor NormalCursor();
/// Cursor 131, shown while a bone is dragged when no animated cursor file loads: a turning arrow.
QCursor FallbackDragCursor();

} // namespace skelvio
