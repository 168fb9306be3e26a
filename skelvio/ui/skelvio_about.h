#pragma once

#include "uikit/about_dlg.h"

namespace skelvio {

/// Skelvio's About box (dialog 100): version, purpose and the mouse controls of the view.
uikit::AboutBox SkelvioAbout();

} // namespace skelvio
