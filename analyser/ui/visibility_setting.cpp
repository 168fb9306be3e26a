/*
 * Keeps the visibility text in the user's settings under one fixed key, giving the default when
 * none is stored.
 */
#include "analyser/ui/visibility_setting.h"

#include <QSettings>

namespace analyser {
namespace {

const char* const kOrganisation = "Passolyt";
const char* const kApplication = "Analyser";
const char* const kKey = "Analyser/visibility";

} // namespace

std::string LoadStoredVisibility()
{
    const QSettings settings(kOrganisation, kApplication);
    const QVariant value = settings.value(kKey);
    // Only a missing key gives the default; a stored empty text is returned as it is.
    if (!value.isValid())
        return std::string(kDefaultVisibility);
    return value.toString().toStdString();
}

void StoreVisibility(const std::string& text)
{
    QSettings settings(kOrganisation, kApplication);
    settings.setValue(kKey, QString::fromStdString(text));
    // Writes the change out before returning.
    settings.sync();
}

} // namespace analyser
