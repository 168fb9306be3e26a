#pragma once

#include "analyser/model/visibility_flags.h"

#include <string>

namespace analyser {

/// The stored "visibility" text of the Analyser settings, or the default when there is none.
std::string LoadStoredVisibility();
void StoreVisibility(const std::string& text);

} // namespace analyser
