/*
 * Keeps the export option and the detection settings in QSettings. Detection settings travel as a
 * map of text keys and values, which LoadDetection and StoreDetection convert, so reading and
 * writing must agree on the group and on the string form. Both store functions sync before they
 * return instead of leaving the write for later.
 */
#include "markora/ui/markora_settings.h"

#include <QSettings>
#include <QStringList>

namespace markora {
namespace {

// These strings locate the stored data: after a change to one, options stored earlier are no
// longer found.
const char* const kOrganisation = "Passolyt";
const char* const kApplication = "Markora";
const char* const kExportByLabelKey = "Markora/exportByLabel";
const char* const kDetectionGroup = "Markora/detection";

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

DetectionSettings StoredDetectionSettings()
{
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kDetectionGroup);
    KeyValues values;
    // Lists just the keys directly in the group; a slash in a key would make a subgroup, which is
    // not read here.
    for (const QString& key : settings.childKeys())
        values[key.toStdString()] = settings.value(key).toString().toStdString();
    DetectionSettings detection;
    LoadDetection(values, detection);
    return detection;
}

void StoreDetectionSettings(const DetectionSettings& detection)
{
    KeyValues values;
    StoreDetection(detection, values);
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kDetectionGroup);
    // A key the settings no longer give (areas cleared) goes with the rest.
    settings.remove(QString());
    for (const auto& [key, value] : values)
        settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.endGroup();
    settings.sync();
}

} // namespace markora
