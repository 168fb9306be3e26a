#include "markora/ui/markora_app.h"

#include "markora/ui/markora_dlg.h"

#include <QApplication>

namespace markora {

int RunMarkora(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Markora"));
    CMarkoraDlg dialog;
    dialog.exec();
    return 0;
}

} // namespace markora
