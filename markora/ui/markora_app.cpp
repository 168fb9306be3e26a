#include "markora/ui/markora_app.h"

#include "markora/ui/batch_runner.h"
#include "markora/ui/markora_dlg.h"

#include <QApplication>
#include <cstring>
#include <iostream>

namespace markora {

int CMarkoraApp::Run(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--batch") == 0)
        return RunBatch(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Markora"));
    CMarkoraDlg dialog;
    dialog.exec();
    return 0;
}

} // namespace markora
