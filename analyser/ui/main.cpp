#include "analyser/ui/analyser_app.h"
#include "analyser/ui/command_line.h"
#include "analyser/ui/cycles_command.h"
#include "uikit/program_start.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (const auto answered = gait::AnswerHelpOrVersion(argc, argv, "analyser", analyser::Usage() + "\n\n" + analyser::CyclesOptions()))
        return *answered;
    // The exports draw without a window, so they need no display.
    const bool exporting = argc > 1 && (std::strcmp(argv[1], "--render") == 0 || std::strcmp(argv[1], "--table") == 0 ||
                                        std::strcmp(argv[1], "--cycles") == 0);
    if (exporting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const auto app = gait::StartApplication(argc, argv, "analyser", "the window",
                                            "without one, use analyser --render, --table or --cycles");
    if (!app)
        return 1;
    const QStringList arguments = QApplication::arguments();
    QString error;
    if (const std::optional<analyser::CyclesCommand> cycles = analyser::ParseCyclesCommand(arguments, error))
        return analyser::RunCycles(*cycles);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "analyser: %s\n", qUtf8Printable(error));
        return 2;
    }
    const std::optional<analyser::ExportCommand> command = analyser::ParseExportCommand(arguments, error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "analyser: %s\n", qUtf8Printable(error));
        return 2;
    }
    if (command)
        return analyser::RunExport(*command);
    return analyser::CAnalyserApp(arguments).InitInstance();
}
