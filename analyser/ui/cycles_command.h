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

/// Reads the files, analyses them and writes OUTDIR/kinematics.csv, events.csv, cycles.csv,
/// parameters.csv and report.pdf. Too little data writes nothing and says what is missing on
/// standard error. The exit status.
int RunCycles(const CyclesCommand& command);

/// The command's synopsis, the meaning of its options, and both as its usage.
QString CyclesSynopsis();
QString CyclesOptions();
QString CyclesUsage();

} // namespace analyser
