#pragma once

#include "markora/model/detection_settings.h"

namespace markora {

/// Markora's stored options: QSettings("Passolyt", "Markora"), group "Markora".
/// Export by label ("exportByLabel"), off until stored.
bool StoredExportByLabel();
void StoreExportByLabel(bool on);
/// The detection settings, one entry per sidecar key under "Markora/detection/"; the defaults
/// (robust detection off) until stored, and also when what is stored is not valid.
DetectionSettings StoredDetectionSettings();
void StoreDetectionSettings(const DetectionSettings& settings);

} // namespace markora
