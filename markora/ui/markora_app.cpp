#include "markora/ui/markora_app.h"

#include "markora/model/stream_pair.h"
#include "markora/ui/batch_runner.h"
#include "markora/ui/markora_dlg.h"
#include "uikit/program_start.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <clocale>
#include <cstring>
#include <iostream>

namespace markora {
namespace {

std::string Usage()
{
    return "usage: markora [FILE1.avi [FILE2.avi]]\n"
           "       markora --batch COMMAND...   (no window; the commands run in the order given)\n"
           + BatchCommandsHelp() + "       markora --help | --version";
}

} // namespace

int CMarkoraApp::Run(int argc, char** argv)
{
    if (const auto answered = gait::AnswerHelpOrVersion(argc, argv, "markora", QString::fromStdString(Usage())))
        return *answered;
    if (argc > 1 && std::strcmp(argv[1], "--batch") == 0) {
        // No window system is touched: the batch runs wherever a shell does.
        const std::vector<std::string> commands(argv + 2, argv + argc);
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Markora"));
        // Qt takes on the user's locale; the batch writes its files in the C locale as always.
        std::setlocale(LC_ALL, "C");
        return RunBatch(commands, std::cout, std::cerr);
    }

    const auto app = gait::StartApplication(argc, argv, "markora", "the window", "without one, use markora --batch");
    if (!app)
        return 1;
    QApplication::setApplicationName(QStringLiteral("Markora"));
    CMarkoraDlg dialog;
    // `markora [FILE1 [FILE2]]` opens the recordings once the window is up, as File > Open would.
    const QStringList files = QApplication::arguments().mid(1, 2);
    QTimer::singleShot(0, &dialog, [&dialog, files] {
        for (int i = 0; i < files.size(); ++i)
            dialog.OpenRecording(i + 1, std::filesystem::path(files[i].toStdString()));
    });
    dialog.exec();
    return 0;
}

} // namespace markora
