#pragma once

#include <QCursor>
#include <QString>

#include <optional>

namespace skelvio {

/// The first picture of a Windows animated cursor file (RIFF "ACON" holding cursor or icon
/// pictures) with its hot spot; nullopt when the file is missing, damaged or holds no picture.
std::optional<QCursor> LoadAnimatedCursor(const QString& path);

/// The cursor shown while a bone is dragged: "3dwns.ani", then "res/3dwns.ani", then
/// "obj/3dwns.ani" below `folder`; cursor 131 when none of them loads.
QCursor LoadDragCursor(const QString& folder = ".");

} // namespace skelvio
