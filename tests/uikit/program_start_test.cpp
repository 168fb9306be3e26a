// The start every program shares: --help, --version, and a window asked for without a display.
#include "suite_info.h"

#include "support/test_paths.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace gait {
namespace {

struct Outcome {
    // Holds -1 when the program did not end normally, so a crash cannot pass for exit code 0 or 1.
    int exitCode;
    QString out, err;
};

/// Runs a built program; `environment` entries "NAME=value" set, "NAME" removes.
Outcome RunProgram(const QString& program, const QStringList& args, const QStringList& environment = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& change : environment) {
        // The entry is split at its first equals sign: "DISPLAY=:9876" has it at 7, giving the
        // name "DISPLAY" and the value ":9876". Later equals signs stay in the value.
        const qsizetype eq = change.indexOf('=');
        if (eq < 0)
            env.remove(change);
        else
            env.insert(change.left(eq), change.mid(eq + 1));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QString::fromStdString((test::BinDir() / program.toStdString()).string()), args);
    // Not fatal, so the caller still gets an outcome and its own checks add what the program
    // printed.
    EXPECT_TRUE(process.waitForFinished(60000)) << qPrintable(program);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

const QStringList kPrograms{"markora", "analyser", "skelvio"};
// No entry has an equals sign, so RunProgram removes all three variables from the inherited
// environment.
const QStringList kNoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

TEST(ProgramStart, HelpAndVersionNeedNoDisplay)
{
    for (const QString& program : kPrograms) {
        const Outcome version = RunProgram(program, {"--version"}, kNoDisplay);
        EXPECT_EQ(version.exitCode, 0) << qPrintable(program);
        // The whole output is compared, so an extra line or a missing newline fails.
        EXPECT_EQ(version.out, QString("%1 (gait suite) %2\n").arg(program, kSuiteVersion));
        EXPECT_EQ(version.err, "");

        const Outcome help = RunProgram(program, {"--help"}, kNoDisplay);
        EXPECT_EQ(help.exitCode, 0) << qPrintable(program);
        EXPECT_TRUE(help.out.startsWith("usage: " + program)) << qPrintable(help.out);
        EXPECT_TRUE(help.out.contains(program + " --help | --version\n")) << qPrintable(help.out);
        EXPECT_EQ(help.err, "");
    }
}

// Starts each program without arguments in three environments that offer no usable display. Each
// must give exit code 1, nothing on standard output, and one line of error text that begins with
// its own name.
TEST(ProgramStart, AWindowWithoutADisplayEndsWithOneLine)
{
    struct Case {
        const char* what;
        QStringList environment;
        const char* says;
    };
    const Case cases[] = {
        {"none named", kNoDisplay, "needs a display (DISPLAY is not set)"},
        {"one that is not there", {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DISPLAY=:9876"}, "could not connect to display :9876"},
        {"an unknown platform", {"QT_QPA_PLATFORM=nonesuch"}, "needs a display, and it cannot be opened"},
    };
    for (const Case& c : cases) {
        for (const QString& program : kPrograms) {
            const Outcome run = RunProgram(program, {}, c.environment);
            EXPECT_EQ(run.exitCode, 1) << c.what << ": " << qPrintable(program);
            EXPECT_TRUE(run.err.startsWith(program + ": ")) << c.what << ": " << qPrintable(run.err);
            EXPECT_TRUE(run.err.contains(c.says)) << c.what << ": " << qPrintable(run.err);
            // Exactly one newline means no further messages came before or after the program's own
            // line.
            EXPECT_EQ(run.err.count('\n'), 1) << c.what << ": " << qPrintable(run.err);
            EXPECT_EQ(run.out, "");
        }
    }
}

} // namespace
} // namespace gait
