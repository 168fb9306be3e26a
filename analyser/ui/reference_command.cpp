/*
 * Turns a command line into a reference folder in two stages. Parsing checks the arguments and
 * gathers the walks, options and exclusions; running analyses the walks, applies the exclusions,
 * builds the reference and writes its tables. Each stage of the run needs the result of the one
 * before, and the first failure ends it with a message and exit status 1.
 */
#include "analyser/ui/reference_command.h"

#include "analyser/ui/gait_report_export.h"

#include <QDir>
#include <cstdio>

namespace analyser {

std::optional<MakeReferenceCommand> ParseMakeReferenceCommand(const QStringList& arguments, QString& error)
{
    // With error cleared first, nullopt with an empty error means the arguments are for some other
    // command, and nullopt with a text means this one was malformed.
    error.clear();
    if (arguments.size() < 2 || arguments[1] != "--make-reference")
        return std::nullopt;
    // A second option in the folder's place counts as a missing folder, so no folder named like an
    // option gets made.
    if (arguments.size() < 3 || arguments[2].startsWith("--")) {
        error = QStringLiteral("--make-reference needs a folder to write\n%1").arg(CyclesUsage());
        return std::nullopt;
    }
    QStringList files;
    // Parsing starts at 3, after the program name, the option and the folder.
    std::optional<CyclesCommand> analysis = ParseGaitOptions(arguments, 3, false, true, CyclesUsage(), files, error);
    if (!analysis)
        return std::nullopt;
    if (files.isEmpty()) {
        error = QStringLiteral("--make-reference needs the files of normal walks after the folder\n%1").arg(CyclesUsage());
        return std::nullopt;
    }
    // Each file goes to both legs: a and b give left {a, b} and right {a, b}.
    for (const QString& file : files) {
        analysis->files.left.push_back(file.toStdString());
        analysis->files.right.push_back(file.toStdString());
    }
    return MakeReferenceCommand{arguments[2], std::move(*analysis)};
}

int RunMakeReference(const MakeReferenceCommand& command)
{
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "analyser: %s; no reference was written\n", message.c_str());
        return 1;
    };
    auto session = cycles::AnalyseSession(command.analysis.files, command.analysis.options);
    if (!session.value)
        return fail(session.status.message);
    for (const std::string& note : session.value->notes)
        std::fprintf(stderr, "analyser: %s\n", note.c_str());
    // The exclusions must be in the session before the check, the summary and the reference, which
    // all read them from there.
    session.value->excluded = command.analysis.excluded;
    if (const std::string problem = cycles::ExclusionProblem(*session.value); !problem.empty())
        return fail(problem);
    // Only the success of the summary matters here; its value is dropped.
    if (const auto pooled = cycles::SummariseSession(*session.value); !pooled.value)
        return fail(pooled.status.message);
    const auto reference = cycles::BuildReference(*session.value);
    if (!reference.value)
        return fail(reference.status.message);
    // An existing folder also counts as success. It is made only now, so a failed analysis leaves
    // no new folder behind.
    if (!QDir(command.folder).mkpath(QStringLiteral(".")))
        return fail("cannot create the folder \"" + command.folder.toStdString() + "\"");
    if (const QString error = WriteReferenceTables(*reference.value, command.folder); !error.isEmpty())
        return fail(error.toStdString());
    return 0;
}

} // namespace analyser
