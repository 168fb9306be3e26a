/*
 * Parses and runs the command that turns joint-track and lab files into gait-cycle tables and a
 * PDF report. ParseCyclesCommand checks the output folder and leaves the options to
 * ParseGaitOptions. WriteCyclesTables analyses the files, attaches exclusions, reference and
 * earlier session to one GaitReport, summarises it and writes the tables. WriteCyclesReport comes
 * after that, since it draws from the returned outcome and writes into the folder the tables step
 * created.
 */
#include "analyser/ui/cycles_command.h"

#include "analyser/ui/gait_report_export.h"
#include "analyser/ui/gait_report_painter.h"
#include "analyser/ui/lab_reading_options.h"

#include <QDir>
#include <cstdio>

namespace analyser {
namespace {

void Tell(const std::string& message) { std::fprintf(stderr, "analyser: %s\n", message.c_str()); }

// The whole text must be a number: "6" gives 6, while "6Hz" or an empty text gives nullopt.
std::optional<double> Number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString CyclesSynopsis()
{
    return QStringLiteral("analyser --cycles OUTDIR [--cutoff HZ] [--left FILE]... [--right FILE]... [--same-clock]\n"
                          "                [--neutral FRAME | --ankle-offset DEG] [--exclude FILE:N]...\n"
                          "                [--reference DIR] [--compare DIR] %1\n"
                          "       analyser --make-reference DIR [--cutoff HZ] [--neutral FRAME | --ankle-offset DEG]\n"
                          "                [--exclude FILE:N]... %1 FILE...").arg(LabReadingSynopsis());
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
        "                 a file that holds both legs). Lab files in metres give stride length and speed.\n"
        "                 Each option again adds a pass: the cycles of all passes are pooled\n"
        "  --same-clock   the two files were exported from locked streams: frame f of one is frame f\n"
        "                 of the other (step time and double support need it; one file always has it);\n"
        "                 with several passes, the i-th --left and the i-th --right are one pass\n"
        "  --cutoff HZ    low-pass cut-off of the zero-lag Butterworth filter (default 6)\n"
        "  --neutral FRAME     the ankle angle of this frame (a neutral stance) becomes zero\n"
        "  --ankle-offset DEG  degrees taken off the ankle angle (marker placement)\n"
        "  --exclude FILE:N    leaves out cycle N (from 1, in the order they start) of FILE\n"
        "  --reference DIR     a reference folder (analyser --make-reference): its band behind the\n"
        "                      curves, its column in the table, and the gait profile score\n"
        "  --compare DIR       an earlier --cycles output folder: its means dashed, its values and the change\n"
        "--make-reference writes DIR/curves.csv, parameters.csv and scores.csv of normal walks, each FILE\n"
        "  one pass of both legs (Markora's file, holding one leg in both halves, counts that leg once)\n") + LabReadingOptions();
}

QString CyclesUsage() { return QStringLiteral("usage: %1\n%2").arg(CyclesSynopsis(), CyclesOptions()); }

bool CyclesCommand::Extended() const
{
    // One file per side is still the plain report, so a single --left with a single --right does
    // not count as several passes.
    return files.left.size() > 1 || files.right.size() > 1 || !excluded.empty() || !reference.isEmpty() || !compare.isEmpty();
}

// Walks the arguments once, with i moving past each value an option takes. Options are tried in
// turn: flag, lab reading, text values, then numbers. When a text option such as --left is
// repeated it adds a file, while a repeated --reference, --compare or numeric option replaces the
// earlier value.
std::optional<CyclesCommand> ParseGaitOptions(const QStringList& arguments, qsizetype from, bool session, bool positional,
                                             const QString& usage, QStringList& rest, QString& error)
{
    CyclesCommand command;
    bool offsetGiven = false;
    for (qsizetype i = from; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // Without session this is skipped, and --same-clock is reported as an unknown option.
        if (session && option == "--same-clock") {
            command.files.sameClock = true;
            continue;
        }
        // The helper may claim an argument and still fail, so error is checked before moving on.
        if (TakeLabReadingOption(arguments, i, command.files.reading, error)) {
            if (!error.isEmpty())
                return std::nullopt;
            continue;
        }
        // Session options count as taking a value only when session is set; otherwise --left and
        // the rest fall through to the unknown-option error.
        const bool sessionOption = option == "--left" || option == "--right" || option == "--reference" || option == "--compare";
        const bool takesValue = option == "--cutoff" || option == "--neutral" || option == "--ankle-offset" ||
                                option == "--exclude" || (session && sessionOption);
        if (!takesValue) {
            // An argument starting with two dashes is never taken as positional, so a mistyped
            // option is reported instead of being treated as a file.
            if (positional && !option.startsWith("--")) {
                rest.push_back(option);
                continue;
            }
            // Both places are filled in one arg() call, so a %2 typed inside the option is printed
            // as it stands.
            error = QStringLiteral("unknown option \"%1\"\n%2").arg(option, usage);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value\n%2").arg(option, usage);
            return std::nullopt;
        }
        // The value is taken whatever it starts with, which lets --ankle-offset accept -5.
        const QString value = arguments[++i];
        if (option == "--left" || option == "--right") {
            (option == "--left" ? command.files.left : command.files.right).push_back(value.toStdString());
            continue;
        }
        if (option == "--reference" || option == "--compare") {
            (option == "--reference" ? command.reference : command.compare) = value;
            continue;
        }
        if (option == "--exclude") {
            // The last colon splits the value, so a drive letter stays in the file name:
            // C:\walk.skd:3 gives C:\walk.skd and cycle 3.
            const qsizetype colon = value.lastIndexOf(':');
            bool ok = false;
            // ok stays false when there is no colon or nothing stands before it, so "walk.skd" and
            // ":3" are both refused. "walk.skd:0" parses but fails the range test, as cycles count
            // from 1.
            const int number = colon > 0 ? value.mid(colon + 1).toInt(&ok) : 0;
            if (!ok || number < 1) {
                error = QStringLiteral("--exclude \"%1\": expected FILE:N, N a cycle of FILE counted from 1").arg(value);
                return std::nullopt;
            }
            command.excluded.push_back({value.left(colon).toStdString(), number});
            continue;
        }
        const std::optional<double> number = Number(value);
        // A frame must be whole and not negative: 12 passes, 12.5 and -1 do not. The other numeric
        // options accept fractions and signs here.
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
            // Records that the option appeared, whatever its value, so even --ankle-offset 0
            // conflicts with --neutral.
            offsetGiven = true;
        }
    }
    // Checked after the loop so that the conflict is found in whichever order the two options were
    // given.
    if (offsetGiven && command.options.neutralFrame) {
        error = QStringLiteral("--neutral and --ankle-offset exclude each other\n%1").arg(usage);
        return std::nullopt;
    }
    return command;
}

std::optional<CyclesCommand> ParseCyclesCommand(const QStringList& arguments, QString& error)
{
    error.clear();
    if (arguments.size() < 2 || arguments[1] != "--cycles")
        return std::nullopt;
    // A leading -- here means the folder was left out, as in --cycles --left walk.skd; without
    // this test --left would become the folder name.
    if (arguments.size() < 3 || arguments[2].startsWith("--")) {
        error = QStringLiteral("--cycles needs an output folder\n%1").arg(CyclesUsage());
        return std::nullopt;
    }
    QStringList rest;
    // Parsing starts at 3, behind the program name, --cycles and the folder. Positional arguments
    // are off, so rest stays empty and a stray file name is an error.
    std::optional<CyclesCommand> command = ParseGaitOptions(arguments, 3, true, false, CyclesUsage(), rest, error);
    if (!command)
        return std::nullopt;
    command->outputFolder = arguments[2];
    if (command->files.left.empty() && command->files.right.empty()) {
        error = QStringLiteral("--cycles needs --left FILE, --right FILE or both\n%1").arg(CyclesUsage());
        return std::nullopt;
    }
    return command;
}

// Everything that can fail on the input runs before the folder is created, so bad files,
// exclusions, references or comparisons leave the disk unchanged. A failure while the tables are
// being written carries no such promise.
std::optional<CyclesOutcome> WriteCyclesTables(const CyclesCommand& command)
{
    // Prints the message and yields nullopt, so each failing step can end the function in one
    // return statement.
    auto fail = [](const std::string& message) {
        Tell(message);
        return std::nullopt;
    };
    auto session = cycles::AnalyseSession(command.files, command.options);
    if (!session.value)
        return fail(session.status.message + "; nothing was written");
    for (const std::string& note : session.value->notes)
        Tell(note);
    // A lost side is only reported here and the run goes on with the other; WriteCyclesReport
    // later turns it into exit status 1.
    for (const cycles::LostSide& lost : session.value->lost)
        Tell(std::string(cycles::SideCode(lost.side)) + " not shown: " + lost.reason + "; the other side's report is written");
    // The session is moved into the outcome, so its notes and lost sides have to be read before
    // this line. From here on, report refers to the copy inside outcome.
    CyclesOutcome outcome{{std::move(*session.value), {}, {}, {}, {}}};
    cycles::GaitReport& report = outcome.report;
    // The exclusions must be stored first, because the check on the next line looks for them in
    // the session.
    report.session.excluded = command.excluded;
    if (const std::string problem = cycles::ExclusionProblem(report.session); !problem.empty())
        return fail(problem + "; nothing was written");
    if (!command.reference.isEmpty()) {
        auto reference = cycles::ReadReference(command.reference.toStdString());
        if (!reference.value)
            return fail("the reference cannot be read: " + reference.status.message + "; nothing was written");
        report.reference = std::move(reference.value);
    }
    if (!command.compare.isEmpty()) {
        auto earlier = cycles::ReadEarlierSession(command.compare.toStdString());
        if (!earlier.value)
            return fail("the earlier session cannot be read: " + earlier.status.message + "; nothing was written");
        report.earlier = std::move(earlier.value);
    }
    // Runs after the exclusions, reference and earlier session are in place, since it works on the
    // report as filled in so far.
    if (const common::Status status = cycles::SummariseReport(report); !status.ok())
        return fail(status.message + "; nothing was written");
    const QDir folder(command.outputFolder);
    // mkpath(".") creates the output folder itself with any missing parents, and succeeds when it
    // already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        return fail("cannot create the folder \"" + command.outputFolder.toStdString() + "\"");
    // The tables take a path prefix, so the slash is added to make the file names land inside the
    // folder.
    if (const QString error = WriteGaitTables(report, folder.path() + QLatin1Char('/')); !error.isEmpty())
        return fail(error.toStdString());
    return outcome;
}

int WriteCyclesReport(const CyclesCommand& command, const CyclesOutcome& outcome)
{
    // Extended() is asked of the command, so the caller must pass the same one that produced the
    // outcome.
    const CGaitReportPainter report(outcome.report, 0, command.Extended());
    const QString path = QDir(command.outputFolder).filePath(QStringLiteral("report.pdf"));
    if (const QString error = WriteReport(report, ReportFormat::Pdf, path); !error.isEmpty()) {
        Tell(error.toStdString());
        return 1;
    }
    // A side lost to a damaged file is a fault of the input, even with the other side written.
    return outcome.report.session.lost.empty() ? 0 : 1;
}

} // namespace analyser
