#include "skelvio/ui/command_line_file.h"

#include "skelvio/ui/menu_commands.h"

#include "labfiles/lab_file.h"

#include <QFile>

#include <utility>

namespace skelvio {

void CCommandLineFilePrompt::Tell(Icon icon, const std::string& caption, const std::string& text,
                                  const std::string& detail)
{
    m_prompt.Tell(icon, caption, text, detail);
}

bool CCommandLineFilePrompt::Ask(const std::string& caption, const std::string& question)
{
    return m_prompt.Ask(caption, question);
}

common::Prompt::Choice CCommandLineFilePrompt::AskOrCancel(const std::string& caption, const std::string& question)
{
    return m_prompt.AskOrCancel(caption, question);
}

std::optional<std::string> CCommandLineFilePrompt::AskText(const std::string& caption, const std::string& label)
{
    return m_prompt.AskText(caption, label);
}

std::optional<std::filesystem::path> CCommandLineFilePrompt::OpenFile(const common::FileRequest& request)
{
    if (!m_file.isEmpty())
        return QFile::encodeName(std::exchange(m_file, QString())).toStdString();
    return m_prompt.OpenFile(request);
}

std::optional<std::filesystem::path> CCommandLineFilePrompt::SaveFile(const common::FileRequest& request)
{
    return m_prompt.SaveFile(request);
}

QAction* CCommandLineFilePrompt::Popup(QMenu& menu, const QPoint& screenPoint) { return m_prompt.Popup(menu, screenPoint); }

int CCommandLineFilePrompt::Run(QDialog& dialog) { return m_prompt.Run(dialog); }

int OpenCommandFor(const QString& file)
{
    const bool tracks = file.endsWith(".skd", Qt::CaseInsensitive) || labfiles::IsLabFile(QFile::encodeName(file).toStdString());
    return tracks ? kCmdCreateFromData : kCmdLoad;
}

} // namespace skelvio
