#pragma once

#include <QStringList>

namespace analyser {

/// The program's start: reads the start-up file count (or the files to open) and runs the main
/// window modally.
class CAnalyserApp {
public:
    explicit CAnalyserApp(QStringList arguments) : m_arguments(std::move(arguments)) {}

    /// Runs the main window until it closes; returns the exit status.
    int InitInstance();

    /// The count from the first argument after the program name that is not a switch (a switch
    /// begins with "/" or "-"), read as a decimal integer; 0 without one.
    static int StartFileCount(const QStringList& arguments);

    /// The files of `analyser --open FILE.skd...` (as a file manager opens files), which the
    /// window adds as gaits instead of the start-up files; empty without --open first.
    static QStringList OpenedFiles(const QStringList& arguments);

private:
    QStringList m_arguments;
};

} // namespace analyser
