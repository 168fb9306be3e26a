#include "markora/ui/markora_settings.h"

#include <QSettings>

namespace markora {
namespace {

const char* const kOrganisation = "Passolyt";
const char* const kApplication = "Markora";
const char* const kExportByLabelKey = "Markora/exportByLabel";

} // namespace

bool StoredExportByLabel()
{
    return QSettings(kOrganisation, kApplication).value(kExportByLabelKey, false).toBool();
}

void StoreExportByLabel(bool on)
{
    QSettings settings(kOrganisation, kApplication);
    settings.setValue(kExportByLabelKey, on);
    settings.sync();
}

} // namespace markora
