#include "skelvio/ui/command_line_file.h"

#include "skelvio/ui/menu_commands.h"

#include "labfiles/lab_file.h"

#include <QFile>

#include <utility>

namespace skelvio {

std::optional<QString> CCommandLineFilePrompt::OpenFile(const QString& defaultExtension, const QString& filter,
                                                       const QString& startFolder)
{
    if (!m_file.isEmpty())
        return std::exchange(m_file, QString());
    return m_prompt.OpenFile(defaultExtension, filter, startFolder);
}

std::optional<QString> CCommandLineFilePrompt::SaveFile(const QString& defaultExtension, const QString& filter)
{
    return m_prompt.SaveFile(defaultExtension, filter);
}

void CCommandLineFilePrompt::Message(const QString& title, const QString& text) { m_prompt.Message(title, text); }

void CCommandLineFilePrompt::RunModal(QDialog& dialog) { m_prompt.RunModal(dialog); }

int OpenCommandFor(const QString& file)
{
    const bool tracks = file.endsWith(".skd", Qt::CaseInsensitive) || labfiles::IsLabFile(QFile::encodeName(file).toStdString());
    return tracks ? kCmdCreateFromData : kCmdLoad;
}

} // namespace skelvio
