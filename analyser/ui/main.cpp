/*
 * Chooses the program's mode from the first argument: a table export, a reference, the cycles
 * tables with their report, a picture export or the window. Each mode starts only as much of Qt as
 * it needs, and the platform is settled before a GUI application is created. A refused command
 * line ends with code 2, a failed start of the application with 1, and otherwise the chosen
 * command gives the exit code.
 */
#include "analyser/ui/analyser_app.h"
#include "analyser/ui/command_line.h"
#include "analyser/ui/cycles_command.h"
#include "analyser/ui/reference_command.h"
#include "uikit/program_start.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

int RefuseCommandLine(const QString& error)
{
    std::fprintf(stderr, "analyser: %s\n", qUtf8Printable(error));
    return 2;
}

// The tables need no window system at all; only the report draws text.
int RunCycles(int& argc, char** argv)
{
    std::optional<analyser::CyclesCommand> command;
    std::optional<analyser::CyclesOutcome> outcome;
    {
        // Qt allows one application object at a time, so this one must be destroyed at the end of
        // the block, before StartApplication makes the next.
        const QCoreApplication app(argc, argv);
        QString error;
        command = analyser::ParseCyclesCommand(QCoreApplication::arguments(), error);
        if (!command)
            return RefuseCommandLine(error);
        outcome = analyser::WriteCyclesTables(*command);
        if (!outcome)
            return 1;
    }
    const auto app = gait::StartApplication(argc, argv, "analyser", "report.pdf",
                                            "the tables were written, the report was not");
    return app ? analyser::WriteCyclesReport(*command, *outcome) : 1;
}

int RunMakeReference(int& argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    QString error;
    const std::optional<analyser::MakeReferenceCommand> command =
        analyser::ParseMakeReferenceCommand(QCoreApplication::arguments(), error);
    return command ? analyser::RunMakeReference(*command) : RefuseCommandLine(error);
}

// No command means a refusal here, unlike in main, where no command and no error open the window.
// The argument count is passed by reference because Qt keeps a reference to it for the
// application's lifetime.
int RunTable(int& argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    QString error;
    const std::optional<analyser::ExportCommand> command =
        analyser::ParseExportCommand(QCoreApplication::arguments(), error);
    return command ? analyser::RunExport(*command) : RefuseCommandLine(error);
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = gait::AnswerHelpOrVersion(argc, argv, "analyser", analyser::Usage() + "\n\n" + analyser::CyclesOptions()))
        return *answered;
    const char* first = argc > 1 ? argv[1] : "";
    if (std::strcmp(first, "--table") == 0)
        return RunTable(argc, argv);
    if (std::strcmp(first, "--make-reference") == 0)
        return RunMakeReference(argc, argv);
    // The picture exports draw without a window, so they need no display.
    const bool drawing = std::strcmp(first, "--render") == 0 || std::strcmp(first, "--cycles") == 0;
    // Qt reads this variable when the GUI application is created, so it must be set before that. A
    // platform the user has chosen is kept; an unset or empty one becomes offscreen.
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (std::strcmp(first, "--cycles") == 0)
        return RunCycles(argc, argv);

    // --render comes this way too, on the platform chosen above.
    const auto app = gait::StartApplication(argc, argv, "analyser", "the window",
                                            "without one, use analyser --render, --table or --cycles");
    if (!app)
        return 1;
    const QStringList arguments = QApplication::arguments();
    QString error;
    // Three outcomes: an error refuses the command line, a command is run without the window, and
    // neither of them opens the window.
    const std::optional<analyser::ExportCommand> command = analyser::ParseExportCommand(arguments, error);
    if (!error.isEmpty())
        return RefuseCommandLine(error);
    if (command)
        return analyser::RunExport(*command);
    return analyser::CAnalyserApp(arguments).InitInstance();
}
