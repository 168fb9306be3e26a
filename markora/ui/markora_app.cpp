#include "markora/ui/markora_app.h"

#include "markora/core/stream_pair.h"
#include "markora/ui/batch_runner.h"
#include "markora/ui/markora_dlg.h"

#include <QApplication>
#include <QTimer>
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
    // `markora [FILE1 [FILE2]]` opens the recordings once the window is up, as File > Open would.
    const QStringList files = QApplication::arguments().mid(1, 2);
    QTimer::singleShot(0, &dialog, [&dialog, files] {
        for (int i = 0; i < files.size(); ++i)
            dialog.Pair().OpenStream(i + 1, std::filesystem::path(files[i].toStdString()));
    });
    dialog.exec();
    return 0;
}

} // namespace markora
