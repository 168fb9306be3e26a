#pragma once

#include "uikit/about_dlg.h"

namespace analyser {

/// Analyser's About box: the application icon and the version text.
uikit::AboutBox AnalyserAbout();

} // namespace analyser
