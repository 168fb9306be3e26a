#pragma once

#include "analyser/model/gait/gait_report.h"

#include <QStringList>
#include <optional>

namespace analyser {

/// `analyser --cycles OUTDIR ...`: the gait-cycles report written without a window.
struct CyclesCommand {
    QString outputFolder;
    cycles::SessionFiles files;
    std::vector<cycles::CycleKey> excluded;
    QString reference;  ///< a reference folder, or empty
    QString compare;    ///< an earlier output folder, or empty
    cycles::GaitOptions options;
    /// Several passes, exclusions, a reference or a comparison: the report gets its cycle pages.
    bool Extended() const;
};

/// The options after the command's first argument (from index `from`): the analysis options
/// always, the files, --same-clock, --reference and --compare where `session` is set, and other
/// arguments as the returned positional ones where `positional` is set. A malformed option sets
/// error (with `usage`) and gives nullopt.
std::optional<CyclesCommand> ParseGaitOptions(const QStringList& arguments, qsizetype from, bool session, bool positional,
                                             const QString& usage, QStringList& rest, QString& error);

/// The command of the arguments (program name first) when they start with --cycles, else
/// nullopt. A malformed command line sets error (the usage included) and gives nullopt.
std::optional<CyclesCommand> ParseCyclesCommand(const QStringList& arguments, QString& error);

/// What the command has analysed, for its report.
struct CyclesOutcome {
    cycles::GaitReport report;
};

/// Reads the files, analyses them and writes OUTDIR/kinematics.csv, events.csv, cycles.csv and
/// parameters.csv; needs no window system. Too little data writes nothing and says what is
/// missing; every failure is told on standard error and gives nullopt.
std::optional<CyclesOutcome> WriteCyclesTables(const CyclesCommand& command);

/// Writes OUTDIR/report.pdf; it draws text, so it needs a QGuiApplication. The exit status.
int WriteCyclesReport(const CyclesCommand& command, const CyclesOutcome& outcome);

/// The command's synopsis, the meaning of its options, and both as its usage.
QString CyclesSynopsis();
QString CyclesOptions();
QString CyclesUsage();

} // namespace analyser
