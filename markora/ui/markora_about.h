#pragma once

#include "uikit/about_dlg.h"

namespace markora {

/// Markora's About box: its icon and version line.
uikit::AboutBox MarkoraAbout();

} // namespace markora
