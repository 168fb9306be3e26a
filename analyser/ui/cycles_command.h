#pragma once

#include "analyser/model/gait/gait_analysis.h"
#include "analyser/model/gait/joint_track_legs.h"

#include <QStringList>
#include <optional>

namespace analyser {

/// `analyser --cycles OUTDIR ...`: the gait-cycles report written without a window.
struct CyclesCommand {
    QString outputFolder;
    cycles::LegFiles files;
    cycles::GaitOptions options;
};

/// The command of the arguments (program name first) when they start with --cycles, else
/// nullopt. A malformed command line sets error (the usage included) and gives nullopt.
std::optional<CyclesCommand> ParseCyclesCommand(const QStringList& arguments, QString& error);

/// What the command has analysed, for its report.
struct CyclesOutcome {
    cycles::GaitAnalysis analysis;
    cycles::GaitSummary summary;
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
