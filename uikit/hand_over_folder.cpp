/*
 * Picks the folder by whether kInstalledDataFolder exists as seen from programFolder; it creates
 * nothing, so the returned folder may not exist yet.
 */
#include "uikit/hand_over_folder.h"

#include "suite_info.h"

#include <QDir>
#include <QStandardPaths>

namespace gait {

QString HandOverFolder(const QString& programFolder)
{
    if (!QDir(programFolder).exists(QString::fromUtf8(kInstalledDataFolder)))
        return programFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QString::fromUtf8(kSuiteName));
}

} // namespace gait
