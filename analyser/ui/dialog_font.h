#pragma once

#include "uikit/dialog_font.h"

namespace analyser {

/// The dialogs' 8-point "Microsoft Sans Serif", or its stand-in here.
inline QFont DialogFont() { return uikit::DialogFont(QStringLiteral("Microsoft Sans Serif")); }

} // namespace analyser
