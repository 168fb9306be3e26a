#pragma once

#include "skelvio/ui/command_line.h"

#include <QString>

namespace skelvio {

class CBone;

/// The view's picture as the window shows it with the default camera, after the asked
/// animation has played `ticks` timer ticks on `root`, written as PNG (through a temporary
/// file, so a failure leaves any older picture). Returns an empty string or what went wrong.
QString RenderPicture(const RenderCommand& command, CBone& root);

} // namespace skelvio
