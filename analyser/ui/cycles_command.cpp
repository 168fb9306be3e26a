#include "analyser/ui/cycles_command.h"

#include "analyser/ui/gait_report_export.h"
#include "analyser/ui/gait_report_painter.h"
#include "analyser/ui/lab_reading_options.h"

#include <QDir>
#include <cstdio>

namespace analyser {
namespace {

void Tell(const std::string& message) { std::fprintf(stderr, "analyser: %s\n", message.c_str()); }

std::optional<double> Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString CyclesSynopsis()
{
    return QStringLiteral("analyser --cycles OUTDIR [--cutoff HZ] [--left FILE] [--right FILE] [--same-clock]\n"
                          "                [--neutral FRAME | --ankle-offset DEG] %1").arg(LabReadingSynopsis());
}

QString CyclesOptions()
{
    return QStringLiteral(
        "--cycles writes OUTDIR/kinematics.csv, events.csv, cycles.csv, parameters.csv and report.pdf:\n"
        "  --left FILE    the left leg: joint slots 0-4 of the joint-track file FILE (.skd), or the\n"
        "                 L_ markers of a lab file (.trc, .c3d, .csv)\n"
        "  --right FILE   the right leg: joint slots 5-9 of FILE, or its R_ markers (a file from\n"
        "                 Markora holds its one filmed leg in both halves, a one-sided lab file its\n"
        "                 one side, so either option takes that leg; give the same file to both for\n"
        "                 a file that holds both legs). Lab files in metres give stride length and speed\n"
        "  --same-clock   the two files were exported from locked streams: frame f of one is frame f\n"
        "                 of the other (step time and double support need it; one file always has it)\n"
        "  --cutoff HZ    low-pass cut-off of the zero-lag Butterworth filter (default 6)\n"
        "  --neutral FRAME     the ankle angle of this frame (a neutral stance) becomes zero\n"
        "  --ankle-offset DEG  degrees taken off the ankle angle (marker placement)\n") + LabReadingOptions();
}

QString CyclesUsage() { return QStringLiteral("usage: %1\n%2").arg(CyclesSynopsis(), CyclesOptions()); }

std::optional<CyclesCommand> ParseCyclesCommand(const QStringList& arguments, QString& error)
{
    error.clear();
    if (arguments.size() < 2 || arguments[1] != "--cycles")
        return std::nullopt;
    if (arguments.size() < 3 || arguments[2].startsWith("--")) {
        error = QStringLiteral("--cycles needs an output folder\n%1").arg(CyclesUsage());
        return std::nullopt;
    }
    CyclesCommand command;
    command.outputFolder = arguments[2];
    bool offsetGiven = false;
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == "--same-clock") {
            command.files.sameClock = true;
            continue;
        }
        if (TakeLabReadingOption(arguments, i, command.files.reading, error)) {
            if (!error.isEmpty())
                return std::nullopt;
            continue;
        }
        const bool takesValue = option == "--cutoff" || option == "--left" || option == "--right" ||
                                option == "--neutral" || option == "--ankle-offset";
        if (!takesValue) {
            error = QStringLiteral("unknown option \"%1\"\n%2").arg(option, CyclesUsage());
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value\n%2").arg(option, CyclesUsage());
            return std::nullopt;
        }
        const QString value = arguments[++i];
        if (option == "--left" || option == "--right") {
            (option == "--left" ? command.files.left : command.files.right) = value.toStdString();
            continue;
        }
        const std::optional<double> number = Number(value);
        if (!number || (option == "--neutral" && (*number < 0 || *number != static_cast<int>(*number)))) {
            error = QStringLiteral("%1 \"%2\": expected %3").arg(option, value,
                                                                option == "--neutral" ? QStringLiteral("a frame number")
                                                                                      : QStringLiteral("a number"));
            return std::nullopt;
        }
        if (option == "--cutoff")
            command.options.cutoffHz = *number;
        else if (option == "--neutral")
            command.options.neutralFrame = static_cast<int>(*number);
        else {
            command.options.ankleOffset = *number;
            offsetGiven = true;
        }
    }
    if (offsetGiven && command.options.neutralFrame) {
        error = QStringLiteral("--neutral and --ankle-offset exclude each other\n%1").arg(CyclesUsage());
        return std::nullopt;
    }
    if (command.files.left.empty() && command.files.right.empty()) {
        error = QStringLiteral("--cycles needs --left FILE, --right FILE or both\n%1").arg(CyclesUsage());
        return std::nullopt;
    }
    return command;
}

std::optional<CyclesOutcome> WriteCyclesTables(const CyclesCommand& command)
{
    auto fail = [](const std::string& message) {
        Tell(message);
        return std::nullopt;
    };
    auto input = cycles::ReadLegFiles(command.files);
    if (!input.value)
        return fail(input.status.message);
    for (const std::string& note : input.value->notes)
        Tell(note);
    auto analysis = cycles::Analyse(*input.value, command.options);
    if (!analysis.value)
        return fail(analysis.status.message + "; nothing was written");
    auto summary = cycles::Summarise(*analysis.value);
    if (!summary.value)
        return fail(summary.status.message + "; nothing was written");
    const QDir folder(command.outputFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        return fail("cannot create the folder \"" + command.outputFolder.toStdString() + "\"");
    if (const QString error = WriteGaitTables(*analysis.value, *summary.value, folder.path() + QLatin1Char('/')); !error.isEmpty())
        return fail(error.toStdString());
    return CyclesOutcome{std::move(*analysis.value), std::move(*summary.value)};
}

int WriteCyclesReport(const CyclesCommand& command, const CyclesOutcome& outcome)
{
    const CGaitReportPainter report(outcome.analysis, outcome.summary);
    const QString path = QDir(command.outputFolder).filePath(QStringLiteral("report.pdf"));
    if (const QString error = WriteReport(report, ReportFormat::Pdf, path); !error.isEmpty()) {
        Tell(error.toStdString());
        return 1;
    }
    return 0;
}

} // namespace analyser
