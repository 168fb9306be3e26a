/*
 * Tests the command line at two levels: the parser is called directly, and the built program is
 * run as a child process and judged by its exit code, its error output and the files it leaves.
 * Skelvio starts the child with a chosen program path, working directory and environment, waits
 * for its end and returns an Outcome. Each test that runs the program writes into its own
 * temporary directory, so the tests share no files. Exit code 0 means done, 1 a failure while
 * working and 2 a wrong use of the options.
 */
#include "skelvio/ui/command_line.h"

#include "jointtrack/writer.h"

#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "track_fixture.h"
#include "support/file_text.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace skelvio {
namespace {

namespace fs = std::filesystem;

// Made absolute so that the program is found whatever working directory the child gets.
fs::path BinDir()
{
    return fs::absolute(gait::test::BinDir());
}

QString Q(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

// exitCode is -1 if the child crashed, which keeps an abort apart from the exit codes the program
// chooses itself.
struct Outcome {
    int exitCode;
    QString out, err;
};

// Runs the program to its end and collects what it printed. A child that does not finish within 60
// seconds fails the expectation, but the calling test goes on, so callers still check the exit
// code before they use its files.
Outcome Skelvio(const QStringList& args, const fs::path& program = BinDir() / "skelvio", const fs::path& cwd = {},
               const QStringList& envChanges = {})
{
    QProcess process;
    // The GL driver is unloaded before a sanitizer's leak check can name its caches; the
    // in-process tests check leaks with the driver pinned.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Appended after the options already set, because the sanitizer lets a later option win over
    // an earlier one.
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    for (const QString& change : envChanges) {  // "NAME=value" sets, "NAME" removes
        // Splits at the first '=', so a value may itself contain one. "QT_QPA_PLATFORM=offscreen"
        // splits at index 15 into the name and "offscreen".
        const qsizetype eq = change.indexOf('=');
        if (eq < 0)
            env.remove(change);
        else
            env.insert(change.left(eq), change.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
    // With an empty path the child inherits the working directory of the test.
    if (!cwd.empty())
        process.setWorkingDirectory(Q(cwd));
    process.start(Q(program), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Binary mode writes the bytes as given, which matters for the CR LF line ends of the animation
// files. The temporary stream closes at the end of the statement, so the file is complete before a
// child reads it.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

using gait::test::FileText;

// An empty list is valid and asks for the plain window. The result is an optional holding one of
// three command types, so the tests check for a value before they take the command out.
TEST(CommandLine, ParsesTheThreeForms)
{
    QString error;
    EXPECT_TRUE(std::holds_alternative<WindowCommand>(*ParseCommandLine({}, &error)));
    const auto convert = ParseCommandLine({"--convert", "a.skd", "b.ska"}, &error);
    ASSERT_TRUE(convert);
    EXPECT_EQ(std::get<ConvertCommand>(*convert).skd, "a.skd");
    EXPECT_EQ(std::get<ConvertCommand>(*convert).ska, "b.ska");
    const auto render = ParseCommandLine({"--render", "o.png", "--skd", "w.skd", "--ticks", "12"}, &error);
    ASSERT_TRUE(render);
    EXPECT_EQ(std::get<RenderCommand>(*render).png, "o.png");
    EXPECT_EQ(std::get<RenderCommand>(*render).skd, "w.skd");
    EXPECT_EQ(std::get<RenderCommand>(*render).ticks, 12);
    const auto open = ParseCommandLine({"--open", "/home/u/walk.ska"}, &error);
    ASSERT_TRUE(open);
    EXPECT_EQ(std::get<WindowCommand>(*open).open, "/home/u/walk.ska");

    // The cases cover a missing operand, an option standing where a file name belongs ("--render
    // --ska"), tick counts that are negative or no number, both kinds of animation at once, and
    // two forms mixed in one call.
    const QStringList bad[] = {
        {"--convert", "a.skd"}, {"--render"}, {"--render", "--ska"},
        {"--render", "o.png", "--ticks"}, {"--render", "o.png", "--ticks", "-1"}, {"--render", "o.png", "--ticks", "x"},
        {"--render", "o.png", "--ska", "a", "--skd", "b"}, {"--open"}, {"--open", "a.ska", "--convert", "a", "b"},
    };
    for (const QStringList& args : bad) {
        // Emptied for each case, so a message left from the case before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(ParseCommandLine(args, &error)) << qPrintable(args.join(' '));
        EXPECT_FALSE(error.isEmpty());
    }
}

// Skelvio reads only its own options: anything else is left out and named, and a lone file name
// opens as --open does.
TEST(CommandLine, UnknownArgumentsAreIgnoredAndALoneFileNameOpens)
{
    // Two lone names are ambiguous, so neither opens and both are listed. Once --open has named a
    // file, a further name is left over. "--ticks" and "--ska" belong to --render and count as
    // unknown without it.
    const struct {
        QStringList args;
        QString open;
        QStringList ignored;
    } windows[] = {
        {{"/home/u/walk.ska"}, "/home/u/walk.ska", {}},
        {{"--help-me", "walk.skd", "-x"}, "walk.skd", {"--help-me", "-x"}},
        {{"a.ska", "b.ska"}, "", {"a.ska", "b.ska"}},
        {{"--open", "a.ska", "b.ska"}, "a.ska", {"b.ska"}},
        {{"--ticks", "--ska"}, "", {"--ticks", "--ska"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(qPrintable(w.args.join(' ')));
        QString error;
        QStringList ignored;
        const auto command = ParseCommandLine(w.args, &error, &ignored);
        ASSERT_TRUE(command && std::holds_alternative<WindowCommand>(*command)) << qPrintable(error);
        EXPECT_EQ(std::get<WindowCommand>(*command).open, w.open);
        EXPECT_EQ(ignored, w.ignored);
    }
    QStringList ignored;
    QString error;
    const auto convert = ParseCommandLine({"--convert", "a.skd", "b.ska", "c"}, &error, &ignored);
    ASSERT_TRUE(convert && std::holds_alternative<ConvertCommand>(*convert));
    EXPECT_EQ(std::get<ConvertCommand>(*convert).ska, "b.ska");
    EXPECT_EQ(ignored, QStringList{"c"});
    // The parser cannot know that an unknown option takes a value, so the "3" after "--frames" is
    // left out as an argument of its own.
    const auto render = ParseCommandLine({"--render", "o.png", "--frames", "3", "--ticks", "2"}, &error, &ignored);
    ASSERT_TRUE(render && std::holds_alternative<RenderCommand>(*render));
    EXPECT_EQ(std::get<RenderCommand>(*render).ticks, 2);
    // The list still held "c" from the conversion above; the parser replaces its content instead
    // of adding to it.
    EXPECT_EQ(ignored, (QStringList{"--frames", "3"}));

    // The program says what it ignored and goes on.
    gait::test::TempDir dir;
    WriteText(dir / "walk.skd", test::StandingTrack());
    const Outcome converted = Skelvio({"--fast", "--convert", Q(dir / "walk.skd"), Q(dir / "walk.ska")});
    EXPECT_EQ(converted.exitCode, 0) << qPrintable(converted.err);
    EXPECT_EQ(converted.err, "skelvio: \"--fast\" is not one of its options; ignored\n");
    EXPECT_TRUE(fs::exists(dir / "walk.ska"));
    // The offscreen platform makes the run end by itself; a window that opened would stay until
    // the wait for the child ran out.
    const Outcome window = Skelvio({"--frames", Q(dir / "walk.ska"), "extra"}, BinDir() / "skelvio", {},
                                   {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(window.exitCode, 1) << "the window starts, and the offscreen platform cannot host its view";
    // Only the start is compared, as the platform's message follows. The ignored arguments are
    // reported in the order they were given.
    EXPECT_TRUE(window.err.startsWith("skelvio: \"--frames\" is not one of its options; ignored\n"
                                      "skelvio: \"" + Q(dir / "walk.ska") + "\" ignored: only a lone file name opens\n"
                                      "skelvio: \"extra\" ignored: only a lone file name opens\n"))
        << qPrintable(window.err);
    EXPECT_TRUE(window.err.contains("offscreen platform")) << qPrintable(window.err);
}

TEST(Program, ConvertsAJointTrackFileWithoutAWindow)
{
    gait::test::TempDir dir;
    WriteText(dir / "walk.skd", test::StandingTrack());
    const Outcome ok = Skelvio({"--convert", Q(dir / "walk.skd"), Q(dir / "walk.ska")});
    EXPECT_EQ(ok.exitCode, 0) << qPrintable(ok.err);
    // The first ten bytes are the first three header lines; the second line is the number of
    // keyframes, here 3.
    EXPECT_EQ(FileText(dir / "walk.ska").substr(0, 10), "25\r\n3\r\n1\r\n");

    // The input is missing, so the run has to fail before it creates the output: no empty .ska may
    // be left behind.
    const Outcome missing = Skelvio({"--convert", Q(dir / "none.skd"), Q(dir / "none.ska")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.skd")) << qPrintable(missing.err);
    EXPECT_FALSE(fs::exists(dir / "none.ska"));

    // Without an output name the parser refuses the call, and the code is 2, not the 1 of a
    // conversion that was tried and failed.
    const Outcome usage = Skelvio({"--convert", Q(dir / "walk.skd")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains("usage: skelvio")) << qPrintable(usage.err);
}

TEST(Program, RendersTheViewAfterTicksOfAnAnimation)
{
    gait::test::TempDir dir;
    // Two keyframes that swing the right thigh forwards by 30 degrees each.
    WriteText(dir / "swing.ska", "30\r\n2\r\n1\r\n\r\n1\r\n3 0 30\r\n\r\n1\r\n3 0 30\r\n\r\n");
    // With 0 ticks the file is loaded but no keyframe is applied, so the picture must equal the
    // rest pose. 2 ticks play both keyframes, and 50 run far past the end.
    const struct {
        QStringList args;
        const char* png;
    } runs[] = {
        {{}, "rest.png"},
        {{"--ska", Q(dir / "swing.ska"), "--ticks", "0"}, "zero.png"},
        {{"--ska", Q(dir / "swing.ska"), "--ticks", "2"}, "two.png"},
        {{"--ska", Q(dir / "swing.ska"), "--ticks", "50"}, "fifty.png"},
    };
    for (const auto& r : runs) {
        const Outcome run = Skelvio(QStringList{"--render", Q(dir / r.png)} << r.args);
        ASSERT_EQ(run.exitCode, 0) << r.png << ": " << qPrintable(run.err);
    }
    // An image that cannot be read has size 0 x 0, so the size check also catches a missing or
    // broken PNG.
    const QImage rest(Q(dir / "rest.png"));
    ASSERT_EQ(rest.size(), QSize(711, 648));
    EXPECT_EQ(rest.pixel(0, 0), qRgb(0, 0, 0));
    // Samples each fourth pixel both ways, 178 · 162 = 28836 in all. More than 500 bright ones
    // stand for roughly 8000 lit pixels, enough to rule out an empty or nearly empty view.
    int lit = 0;
    for (int y = 0; y < rest.height(); y += 4)
        for (int x = 0; x < rest.width(); x += 4)
            lit += qGray(rest.pixel(x, y)) > 100;
    EXPECT_GT(lit, 500) << "the bones fill a good part of the view";
    EXPECT_EQ(QImage(Q(dir / "zero.png")), rest);
    EXPECT_NE(QImage(Q(dir / "two.png")), rest);
    EXPECT_EQ(QImage(Q(dir / "fifty.png")), QImage(Q(dir / "two.png"))) << "playback stops after its pass";

    // The animation is read before the picture is written, so a failed load leaves no PNG.
    const Outcome missing = Skelvio({"--render", Q(dir / "x.png"), "--ska", Q(dir / "none.ska")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("none.ska")) << qPrintable(missing.err);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST(Program, AnimationFromAMarkoraExportPlays)
{
    // Markora writes one leg's five markers per frame and repeats them for the other leg.
    struct Marker {
        int x, y;
    };
    std::vector<std::vector<Marker>> frames;
    for (int f = 0; f < 20; ++f) {
        // The cast cuts towards zero: frame 5 gives 40 · sin 1.5 = 39.9, so 39. The second marker
        // moves by the full swing and the third by half of it, while the others stand still.
        const int swing = static_cast<int>(40 * std::sin(f * 0.3));
        frames.push_back({{300, 100}, {300 + swing, 200}, {300 + swing / 2, 300}, {290, 310}, {330, 312}});
    }
    gait::test::TempDir dir;
    ASSERT_TRUE(jointtrack::WriteJointTrackFile(dir / "markora1.skd", frames).ok());

    const Outcome rest = Skelvio({"--render", Q(dir / "rest.png")});
    // 12 of the 20 frames are played, so the picture is taken in the middle of the movement and
    // has to differ from the rest pose.
    const Outcome played = Skelvio({"--render", Q(dir / "played.png"), "--skd", Q(dir / "markora1.skd"), "--ticks", "12"});
    ASSERT_EQ(rest.exitCode, 0) << qPrintable(rest.err);
    ASSERT_EQ(played.exitCode, 0) << qPrintable(played.err);
    EXPECT_NE(QImage(Q(dir / "played.png")), QImage(Q(dir / "rest.png")));

    const Outcome converted = Skelvio({"--convert", Q(dir / "markora1.skd"), Q(dir / "markora1.ska")});
    EXPECT_EQ(converted.exitCode, 0) << qPrintable(converted.err);
    // Eleven bytes this time, because the number of keyframes, 20, has two digits: one keyframe
    // for each frame written.
    EXPECT_EQ(FileText(dir / "markora1.ska").substr(0, 11), "25\r\n20\r\n1\r\n");
}

TEST(Program, WithoutADisplayOnlyTheConversionRuns)
{
    gait::test::TempDir dir;
    WriteText(dir / "walk.skd", test::StandingTrack());
    // Names without '=' are removed from the child's environment, so it finds neither an X nor a
    // Wayland display and no platform chosen for it.
    const QStringList display{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    const Outcome render = Skelvio({"--render", Q(dir / "x.png")}, BinDir() / "skelvio", {}, display);
    EXPECT_EQ(render.exitCode, 1);
    EXPECT_TRUE(render.err.contains("needs a display")) << qPrintable(render.err);
    const Outcome convert = Skelvio({"--convert", Q(dir / "walk.skd"), Q(dir / "walk.ska")}, BinDir() / "skelvio", {}, display);
    EXPECT_EQ(convert.exitCode, 0) << qPrintable(convert.err);

    // The offscreen platform needs no display, so the program gets past that check and fails
    // later, at the view, with a different message.
    const Outcome window = Skelvio({}, BinDir() / "skelvio", {}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(window.exitCode, 1) << "the offscreen platform cannot host the view";
    EXPECT_TRUE(window.err.contains("offscreen platform")) << qPrintable(window.err);
}

// A QGuiApplication aborts on a platform plugin that does not exist; the conversion starts
// none and writes what it always wrote.
TEST(Program, TheConversionNeedsNoWindowSystemAtAll)
{
    gait::test::TempDir dir;
    WriteText(dir / "walk.skd", test::StandingTrack());
    // The plugin name is set, not removed: had the conversion started a QGuiApplication, the abort
    // would show as exit code -1.
    const QStringList noWindows{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=no-such-plugin"};
    const Outcome converted = Skelvio({"--convert", Q(dir / "walk.skd"), Q(dir / "walk.ska")}, BinDir() / "skelvio", {},
                                      noWindows);
    EXPECT_EQ(converted.exitCode, 0) << qPrintable(converted.err);
    EXPECT_EQ(converted.err, "");
    // Each block after the header starts with its number of entries, followed by bone id, axis and
    // angle for each. The first block has 13 entries, from "1 1 -90" to "17 0 135". The whole text
    // is compared, so a change in number format or line ends shows up too.
    EXPECT_EQ(FileText(dir / "walk.ska"),
              "25\r\n3\r\n1\r\n\r\n"
              "13\r\n1 1 -90 6 0 25 7 0 25 8 0 135 9 0 135 10 0 135 11 0 135 12 0 135 13 0 135 14 0 135 15 0 135 16 0 "
              "135 17 0 135\r\n\r\n"
              "6\r\n2 0 2.8624 3 0 2.8624 4 0 -5.72481 5 0 -5.72481 6 0 2.86241 7 0 2.86241\r\n\r\n"
              "6\r\n2 0 2.84819 3 0 2.84819 4 0 -5.69638 5 0 -5.69638 6 0 2.84818 7 0 2.84818\r\n\r\n");

    const Outcome missing = Skelvio({"--convert", Q(dir / "none.skd"), Q(dir / "none.ska")}, BinDir() / "skelvio", {},
                                    noWindows);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith("skelvio: ") && missing.err.contains("none.skd")) << qPrintable(missing.err);

    // Exit code 1 with a message, not -1: the program has to notice the unusable platform itself
    // before Qt aborts on it.
    const Outcome render = Skelvio({"--render", Q(dir / "x.png")}, BinDir() / "skelvio", {}, noWindows);
    EXPECT_EQ(render.exitCode, 1) << "drawing needs the window system";
    EXPECT_TRUE(render.err.contains("needs a display")) << qPrintable(render.err);
}

TEST(Program, QtsOwnArgumentsAreLeftToQt)
{
    gait::test::TempDir dir;
    // Read from the test's own environment, because one run below loses the variable and gets the
    // same display through "-display" instead.
    const QString display = qEnvironmentVariable("DISPLAY");
    ASSERT_FALSE(display.isEmpty()) << "runs under xvfb-run";
    // A platform may be given with one dash or two, and a display by argument stands in for the
    // variable. A "-platform" without a value names no platform, so without a display that run
    // fails. An empty text in says matches any output and leaves only the exit code to check.
    const struct {
        QStringList args, environment;
        int exitCode;
        const char* says;
    } runs[] = {
        {{"-platform", "xcb", "--render", Q(dir / "a.png")}, {}, 0, ""},
        {{"--render", Q(dir / "b.png"), "-display", display}, {"DISPLAY", "QT_QPA_PLATFORM"}, 0, ""},
        {{"--platform", "xcb", "--render", Q(dir / "c.png")}, {"QT_QPA_PLATFORM"}, 0, ""},
        {{"-platform", "offscreen", "--frames"}, {}, 1, "\"--frames\" is not one of its options; ignored"},
        {{"-platform"}, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, 1, "needs a display"},
    };
    for (const auto& run : runs) {
        const Outcome outcome = Skelvio(run.args, BinDir() / "skelvio", {}, run.environment);
        EXPECT_EQ(outcome.exitCode, run.exitCode) << qPrintable(run.args.join(' ')) << ": " << qPrintable(outcome.err);
        EXPECT_TRUE(outcome.err.contains(run.says)) << qPrintable(outcome.err);
    }
    // The pictures show that the path after --render survived the removal of Qt's arguments,
    // whether those stood before or after it.
    for (const char* png : {"a.png", "b.png", "c.png"})
        EXPECT_EQ(QImage(Q(dir / png)).size(), QSize(711, 648)) << png;
}

TEST(Program, MissingMeshEndsTheProgramAtOnce)
{
    gait::test::TempDir dir;
    // Only the program is copied, and the child also works in that directory, so the mesh is
    // neither beside the program nor in the working directory.
    fs::copy_file(BinDir() / "skelvio", dir / "skelvio");
    const Outcome run = Skelvio({}, dir / "skelvio", dir.path());
    EXPECT_EQ(run.exitCode, 1);
    // The whole output is compared: the first mesh that cannot be opened ends the run, with no
    // further message after it.
    EXPECT_EQ(run.err, "can't open data file \"obj/pelvis.obj\"..\n");
}

} // namespace
} // namespace skelvio
