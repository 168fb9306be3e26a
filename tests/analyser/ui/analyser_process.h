#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace analyser::test {

/// How a run of the built program ended: its exit code (-1 after a crash) and its stderr.
struct Outcome {
    int status;
    QString errors;
};

/// Runs the built analyser with `arguments` to its end.
inline Outcome Analyser(const QStringList& arguments)
{
    QProcess process;
    process.setProgram(qEnvironmentVariable("GAIT_BIN_DIR") + "/analyser");
    process.setArguments(arguments);
    process.start();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace analyser::test
