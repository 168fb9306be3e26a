#pragma once

#include "analyser/ui/cycles_command.h"

#include <QStringList>
#include <optional>

namespace analyser {

/// `analyser --make-reference DIR FILES...`: a reference folder made of normal walks, each file
/// one pass of both legs (a leg that repeats the other, as in Markora's files, counts once).
struct MakeReferenceCommand {
    QString folder;
    CyclesCommand analysis;  ///< its files, options and exclusions
};

/// The command when the arguments (program name first) start with --make-reference, else
/// nullopt; a malformed command line sets error (the usage included) and gives nullopt.
std::optional<MakeReferenceCommand> ParseMakeReferenceCommand(const QStringList& arguments, QString& error);

/// Reads and analyses the walks and writes the folder's curves.csv, parameters.csv and
/// scores.csv; needs no window system. Every failure is told on standard error, writes nothing
/// and gives a non-zero exit status.
int RunMakeReference(const MakeReferenceCommand& command);

} // namespace analyser
