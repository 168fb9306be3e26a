#pragma once

#include <QApplication>
#include <QString>

#include <memory>
#include <optional>

namespace gait {

/// `--help` or `--version` as the first argument: prints the usage lines or the suite's version
/// on standard output and gives the exit status 0; nullopt when the arguments ask for
/// something else.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program, const QString& usage);

/// Whether a window platform is named at all: a display (DISPLAY, WAYLAND_DISPLAY), a platform
/// (QT_QPA_PLATFORM) or Qt's own -platform or -display argument.
bool PlatformNamed(int argc, char** argv);

/// The application of a program that draws through the window system, or null after one line
/// on standard error ("PROGRAM: WHAT needs a display ...; OTHERWISE") when none is named or
/// the one named cannot be opened; Qt would abort instead. Qt takes its own arguments out of
/// argc and argv.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const char* program, const char* what,
                                               const char* otherwise);

} // namespace gait
