/*
 * Converts the program path and UTF-8 arguments for a detached start; the result tells only
 * whether the process started.
 */
#include "markora/ui/qt_launcher.h"

#include <QProcess>
#include <QStringList>

namespace markora {

bool CQtLauncher::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    QStringList args;
    for (const std::string& a : arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program.string()), args);
}

} // namespace markora
