#pragma once

#include "labfiles/joint_markers.h"

#include <QStringList>
#include <optional>

namespace analyser {

/// An export asked for on the command line instead of the window.
struct ExportCommand {
    enum class Kind { Render, Table };
    Kind kind = Kind::Render;
    QString output;
    QString visibility; ///< empty: the stored setting
    QStringList files;
    labfiles::JointReading labReading;
};

/// The usage lines, printed by --help and with a command-line error.
QString Usage();

/// The export of the arguments (program name first), nullopt when they ask for the window.
/// A malformed export command line sets error and gives nullopt.
std::optional<ExportCommand> ParseExportCommand(const QStringList& arguments, QString& error);

/// Runs an export on a document of its own, without a window; messages go to standard error.
/// The table needs no window system; the picture draws text, so it needs a QGuiApplication.
/// The exit status.
int RunExport(const ExportCommand& command);

} // namespace analyser
