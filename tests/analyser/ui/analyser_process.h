#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace analyser::test {

/// How a run of the built program ended: its exit code (-1 after a crash) and its stderr.
struct Outcome {
    int status;
    QString errors;
};

/// No display and a platform plugin that does not exist: a QGuiApplication aborts there, so
/// only a command that needs no window system at all runs.
inline QProcessEnvironment WithoutWindowSystem()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "no-such-plugin");
    return environment;
}

/// Runs the built analyser with `arguments` to its end.
inline Outcome Analyser(const QStringList& arguments,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(qEnvironmentVariable("GAIT_BIN_DIR") + "/analyser");
    process.setArguments(arguments);
    process.start();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace analyser::test
