#pragma once

namespace markora {

/// Markora's stored options: QSettings("Passolyt", "Markora"), group "Markora".
/// Export by label ("exportByLabel"), off until stored.
bool StoredExportByLabel();
void StoreExportByLabel(bool on);

} // namespace markora
