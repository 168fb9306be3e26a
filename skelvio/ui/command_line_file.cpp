/*
 * Chooses between two menu commands by the .skd ending in any letter case or, failing that, by the
 * IsLabFile test.
 */
#include "skelvio/ui/command_line_file.h"

#include "skelvio/ui/menu_commands.h"

#include "labfiles/lab_file.h"

#include <QFile>

namespace skelvio {

int OpenCommandFor(const QString& file)
{
    const bool tracks = file.endsWith(".skd", Qt::CaseInsensitive) || labfiles::IsLabFile(QFile::encodeName(file).toStdString());
    return tracks ? kCmdCreateFromData : kCmdLoad;
}

} // namespace skelvio
