/*
 * Turns a --render or --table command line into an ExportCommand and carries it out on a temporary
 * document. ParseExportCommand checks the arguments without opening files; RunExport then loads
 * the gaits and writes one PNG or CSV. Parse errors travel back in a string for the caller, while
 * run errors go straight to standard error and become exit status 1.
 */
#include "analyser/ui/command_line.h"

#include "analyser/model/analyser_document.h"
#include "analyser/model/graph_area.h"
#include "analyser/ui/cycles_command.h"
#include "analyser/ui/document_export.h"
#include "analyser/ui/graph_area.h"
#include "analyser/ui/lab_reading_options.h"

#include <QRegularExpression>
#include <cstdio>

namespace analyser {

QString Usage()
{
    // A single arg() call fills both %1 places with the same lab-reading synopsis.
    return QStringLiteral("usage: analyser [COUNT]\n"
                          "       analyser --open FILE.skd...   (the window with these gaits)\n"
                          "       analyser --render OUT.png [--visibility STRING] %1 FILE.skd...\n"
                          "       analyser --table OUT.csv %1 FILE.skd\n"
                          "       ").arg(LabReadingSynopsis()) +
           CyclesSynopsis() + QStringLiteral("\n       analyser --help | --version");
}

std::optional<ExportCommand> ParseExportCommand(const QStringList& arguments, QString& error)
{
    // Clearing first lets the caller tell the two nullopt results apart: an empty error means no
    // export was asked for, a filled one means the command line is malformed.
    error.clear();
    if (arguments.size() < 2 || (arguments[1] != "--render" && arguments[1] != "--table"))
        return std::nullopt;
    ExportCommand command;
    command.kind = arguments[1] == "--render" ? ExportCommand::Kind::Render : ExportCommand::Kind::Table;
    if (arguments.size() < 3) {
        error = QStringLiteral("%1 needs an output file\n%2").arg(arguments[1], Usage());
        return std::nullopt;
    }
    command.output = arguments[2];
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // With --table this test fails, so --visibility ends up as an unknown option below.
        if (command.kind == ExportCommand::Kind::Render && argument == "--visibility") {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("--visibility needs a string of 28 digits 0 or 1\n%1").arg(Usage());
                return std::nullopt;
            }
            // Stepping i past the value keeps the loop from reading the digits as a file name.
            command.visibility = arguments[++i];
            static const QRegularExpression digits(QStringLiteral("^[01]{28}$"));
            if (!digits.match(command.visibility).hasMatch()) {
                error = QStringLiteral("--visibility \"%1\": expected 28 digits 0 or 1").arg(command.visibility);
                return std::nullopt;
            }
        } else if (TakeLabReadingOption(arguments, i, command.labReading, error)) {
            if (!error.isEmpty())
                return std::nullopt;
        } else if (argument.startsWith("--")) {
            error = QStringLiteral("unknown option \"%1\"\n%2").arg(argument, Usage());
            return std::nullopt;
        } else {
            command.files << argument;
        }
    }
    if (command.files.isEmpty()) {
        error = QStringLiteral("%1 needs a joint-track file\n%2").arg(arguments[1], Usage());
        return std::nullopt;
    }
    if (command.kind == ExportCommand::Kind::Table && command.files.size() != 1) {
        error = QStringLiteral("--table takes exactly one joint-track file\n%1").arg(Usage());
        return std::nullopt;
    }
    if (command.files.size() > 4) {
        error = QStringLiteral("at most four gaits are shown at a time\n%1").arg(Usage());
        return std::nullopt;
    }
    return command;
}

// Stops at the first gait that cannot be added, before any output is written. Notes and messages
// are printed either way; only Added() decides whether to go on.
int RunExport(const ExportCommand& command)
{
    const auto tell = [](const std::string& message) { std::fprintf(stderr, "analyser: %s\n", message.c_str()); };
    CAnalyserDocument document;
    document.SetLabReading(command.labReading);
    // A choice stored from the window must not change a script's output.
    document.SetVisibility(ParseVisibility(command.visibility.isEmpty() ? std::string(kDefaultVisibility)
                                                                        : command.visibility.toStdString()));
    for (const QString& file : command.files) {
        const AddGaitOutcome outcome = document.AddGait(file.toStdString());
        if (!outcome.note.empty())
            tell(outcome.note);
        if (!outcome.message.empty())
            tell(outcome.message);
        if (!outcome.Added())
            return 1;
    }
    // The table is always taken from gait 0, the only one there is, because the parser accepts a
    // single file for --table.
    const QString error =
        command.kind == ExportCommand::Kind::Render
            ? WriteGraphsPng(RenderGraphs(document, QSize(kGraphAreaWidth, kGraphAreaHeight)), command.output)
            : WriteValueTable(document, 0, command.output);
    if (!error.isEmpty()) {
        tell(error.toStdString());
        return 1;
    }
    return 0;
}

} // namespace analyser
