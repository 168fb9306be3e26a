/*
 * Covers a program's start up to the point where its QApplication exists. AnswerHelpOrVersion
 * needs no application, so it can run before StartApplication and without a display.
 * StartApplication first checks that a platform is named, then constructs the application while
 * HoldOrFail collects Qt's messages in the shared trap. On success the previous handler returns
 * and receives the held messages; on a fatal message HoldOrFail ends the process with status 1, so
 * StartApplication does not return then.
 */
#include "uikit/program_start.h"

#include "suite_info.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace gait {
namespace {

/// What a failed start says; the platform plugin's warnings before Qt gives up are held back
/// so that one line is printed instead of Qt's report, and passed on when the start succeeds.
struct StartTrap {
    const char* program = "";
    const char* what = "";
    const char* otherwise = "";
    QtMessageHandler previous = nullptr;
    struct Held {
        QtMsgType type;
        // A copy, since the context's pointer need not outlive the handler call.
        std::string category;
        QString message;
    };
    std::vector<Held> held;
};

// At namespace scope because a Qt message handler is a plain function with no user data argument.
StartTrap trap;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        trap.held.push_back({type, context.category ? context.category : "", message});
        return;
    }
    // The platform's own reason (e.g. "could not connect to display :9") says most.
    QString reason = message.section('\n', 0, 0);
    // Running from newest to oldest without a break leaves the first line of the earliest qt.qpa
    // message as the reason.
    for (auto held = trap.held.rbegin(); held != trap.held.rend(); ++held)
        if (held->category.rfind("qt.qpa", 0) == 0)
            reason = held->message.section('\n', 0, 0);
    std::fprintf(stderr, "%s: %s needs a display, and it cannot be opened (%s); %s\n", trap.program, trap.what,
                 qUtf8Printable(reason), trap.otherwise);
    std::fflush(stderr);
    // Leaves without static destructors or exit handlers while the application is only half
    // constructed.
    std::_Exit(1);
}

bool IsQtOption(const char* argument, const char* name)
{
    // Qt reads its options with one dash or two.
    if (std::strncmp(argument, "--", 2) == 0)
        ++argument;
    // "--platform" has lost one dash by now and compares equal to "-platform".
    return std::strcmp(argument, name) == 0;
}

} // namespace

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program, const QString& usage)
{
    if (argc < 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(qUtf8Printable(usage), stdout);
        if (!usage.endsWith('\n'))
            std::fputc('\n', stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s (gait suite) %s\n", program, kSuiteVersion);
        return 0;
    }
    return std::nullopt;
}

bool PlatformNamed(int argc, char** argv)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    // Stops before the last argument, because an option there has no value after it.
    for (int i = 1; i + 1 < argc; ++i)
        if (IsQtOption(argv[i], "-platform") || IsQtOption(argv[i], "-display"))
            return true;
    return false;
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const char* program, const char* what,
                                               const char* otherwise)
{
    if (!PlatformNamed(argc, argv)) {
        std::fprintf(stderr, "%s: %s needs a display (DISPLAY is not set); %s\n", program, what, otherwise);
        return nullptr;
    }
    trap = {program, what, otherwise, qInstallMessageHandler(HoldOrFail), {}};
    auto app = std::make_unique<QApplication>(argc, argv);
    // Restored before the replay, so that new messages are not added to the list being walked.
    qInstallMessageHandler(trap.previous);
    // Type, category and text survive the replay; the source position was not kept.
    for (const StartTrap::Held& held : trap.held)
        trap.previous(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.c_str()), held.message);
    trap.held.clear();
    return app;
}

} // namespace gait
