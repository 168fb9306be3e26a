/*
 * Checks how a file named on the command line is opened: OpenCommandFor picks the menu command
 * from the file's extension, and the dialog's Open carries it out without asking for a file. The
 * title shows a successful load and the scripted prompt collects questions and messages.
 */
#include "skelvio/ui/command_line_file.h"

#include "scripted_prompt.h"
#include "skelvio/ui/menu_commands.h"
#include "skelvio/ui/skelvio_dlg.h"
#include "support/temp_dir.h"
#include "test_skeleton.h"
#include "track_fixture.h"

#include <QAction>
#include <gtest/gtest.h>

#include <fstream>

namespace skelvio {
namespace {

TEST(CommandLineFile, OpensAsTheWindowsOwnCommandThenAsksAsBefore)
{
    gait::test::TempDir dir;
    std::ofstream(dir / "WALK.SKD", std::ios::binary) << test::StandingTrack();
    // The loop count of -1 appears in the title as INF.
    std::ofstream(dir / "swing.ska", std::ios::binary) << "25\r\n2\r\n-1\r\n\r\n1\r\n2 0 5\r\n\r\n1\r\n2 0 5\r\n\r\n";
    const struct {
        const char* file;
        int command;
        const char* title;
    } cases[] = {
        {"WALK.SKD", kCmdCreateFromData, "Skelvio 0.8.7 - new animation : FPS 25, Frames 1/3, Loops 0/1"},
        {"swing.ska", kCmdLoad, "Skelvio 0.8.7 - %1 : FPS 25, Frames 1/2, Loops 1/INF"},
        {"missing.ska", kCmdLoad, ""},
    };
    // The upper-case WALK.SKD shows that the case of the extension doesn't matter. An empty title
    // marks the case that must fail, with one message naming the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QString::fromStdString((dir / c.file).string());
        ASSERT_EQ(OpenCommandFor(file), c.command);
        test::ScriptedPrompt questions;
        CSkelvioDlg dialog(test::CubeSkeleton(), questions);
        dialog.Open(file);
        EXPECT_TRUE(questions.fileQuestions.empty()) << "the file was given, not asked for";
        if (*c.title) {
            EXPECT_EQ(dialog.windowTitle(), QString(c.title).arg(file));
            EXPECT_TRUE(questions.messages.isEmpty()) << qPrintable(questions.messages.join('\n'));
        } else {
            ASSERT_EQ(questions.messages.size(), 1);
            EXPECT_TRUE(questions.messages[0].contains("missing.ska")) << qPrintable(questions.messages[0]);
        }

        // The given file serves for one opening, so the same command now has to ask.
        dialog.Action(kCmdLoad)->trigger();
        EXPECT_EQ(questions.fileQuestions.size(), 1U) << "the next Load asks the user";
    }
}

} // namespace
} // namespace skelvio

namespace skelvio {
namespace {

TEST(CommandLineFile, LabFilesAreJointTracksToo)
{
    // The lab formats take the same route as .skd tracks, again in either case.
    for (const char* file : {"walk.trc", "WALK.C3D", "markora1.csv"})
        EXPECT_EQ(OpenCommandFor(file), kCmdCreateFromData) << file;
    EXPECT_EQ(OpenCommandFor("walk.ska"), kCmdLoad);
}

} // namespace
} // namespace skelvio
