#pragma once

#include "skelvio/ui/command_line.h"

#include <QString>

namespace skelvio {

class CSkelvioDocument;

/// The view's picture as the window shows it with the default camera, after the asked
/// animation has played `ticks` timer ticks on the document's skeleton, written as PNG (through a temporary
/// file, so a failure leaves any older picture). Returns an empty string or what went wrong.
QString RenderPicture(const RenderCommand& command, CSkelvioDocument& document);

} // namespace skelvio
