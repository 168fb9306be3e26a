/*
 * Compares what the built program writes from the command line with what the window shows and
 * saves for the same gaits. Runs go through a separate process, so results come back only as
 * files, an exit code and the error text. Images are brought to one pixel format before they are
 * compared, and tables are read back line by line. The stored visibility is shared between the
 * test and the started program through the settings.
 */
#include "analyser/model/value_table.h"
#include "analyser_fixture.h"
#include "analyser_process.h"
#include "labfiles/trc_file.h"

#include <QAction>
#include <QFile>
#include <QImage>

namespace analyser::test {
namespace {

// Demands a line end after the last line and removes just that one. Empty lines inside the file
// are kept and counted, so the line counts in the tests are exact.
QStringList CsvLines(const std::filesystem::path& path)
{
    QFile file(Q(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.endsWith("\r\n"));
    text.chop(2);
    return text.split("\r\n");
}

// A file that cannot be opened gives an empty array, so the exit codes are asserted before two
// files are compared.
QByteArray FileBytes(const std::filesystem::path& path)
{
    QFile file(Q(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Exports = AnalyserWindowTest;

TEST_F(Exports, TableFromTheCommandLine)
{
    const auto walk = WriteWalk(folder / "walk.skd", 3);
    const auto out = folder / "table.csv";
    const Outcome run = Analyser({"--table", Q(out), Q(walk)});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList lines = CsvLines(out);
    ASSERT_EQ(lines.size(), 4);
    const QStringList headers = lines[0].split(',');
    ASSERT_EQ(headers.size(), 28);
    EXPECT_EQ(headers[0], "ľ.bedrový.y");
    EXPECT_EQ(headers[27], "pUR-k-c-pa.z");
    // Frame 0 of slot 0 lies at y 120; no velocity before the first frame.
    const QStringList first = lines[1].split(',');
    EXPECT_EQ(first[0], "120");
    EXPECT_EQ(first[1], "0");
    // Columns 20 to 27 are the eight velocities.
    EXPECT_EQ(first.mid(20), QStringList(8, "--"));

    Open();
    ASSERT_TRUE(window->AddGaitFromPath(Q(walk)));
    const QStringList last = lines[3].split(',');
    EXPECT_EQ(last[20].toStdString(), QString::asprintf("%.2lf", window->Document().UpperRecords()[0].UrSample(0, 1)).toStdString());
    EXPECT_EQ(last[21], "0.00");
    // Column 2 is upper slot 1; in frame 2 the walk puts it at 120 + 15 * 1 + 2 * (1 + 1) = 139.
    EXPECT_EQ(last[2], "139");
}

// A lab file's metres in the table, its joints from a --markers file (other markers left
// out, the mapping told); --up forces the vertical.
TEST_F(Exports, TableOfALabFileByItsMarkersFile)
{
    // Six markers in three frames, stored frame by frame. Heights go into the second coordinate
    // and the third is 0.1 throughout, so the two possible verticals give different hip heights.
    // "wand" is missing from the mapping below and has to be ignored.
    labfiles::LabData lab;
    lab.frameRate = 50;
    lab.markers = {"top", "wand", "mid", "low", "back", "front"};
    lab.frameCount = 3;
    const double heights[] = {0.9, 0.7, 0.5, 0.1, 0.05, 0.03};
    for (std::size_t f = 0; f < 3; ++f)
        for (std::size_t m = 0; m < 6; ++m)
            lab.samples.push_back(common::Point3<double>{0.02 * double(f) + (m == 5 ? 0.15 : 0.0), heights[m], 0.1});
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "walk.trc", lab).ok());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(folder / "set.txt") << "R_HIP=top\nR_KNEE=mid\nR_ANKLE=low\nR_HEEL=back\nR_TOES=front\n";
    const auto out = folder / "table.csv";
    const struct {
        QStringList options;
        const char* hipHeight;
        const char* told;
    } cases[] = {
        {{"--markers", Q(folder / "set.txt")}, "0.9000", "R_HIP=top, R_KNEE=mid, R_ANKLE=low, R_HEEL=back, R_TOES=front, as mapped by hand"},
        {{"--markers", Q(folder / "set.txt"), "--up", "Z"}, "0.1000", "+Z is up, as asked"},
    };
    for (const auto& c : cases) {
        const Outcome run = Analyser(QStringList{"--table", Q(out)} + c.options + QStringList{Q(folder / "walk.trc")});
        ASSERT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.told)) << run.errors.toStdString();
        // With Y up the hip is at 0.9 and with Z up at 0.1. Column 10 is upper slot 5, the hip of
        // the other leg.
        const QStringList first = CsvLines(out)[1].split(',');
        EXPECT_EQ(first[0], c.hipHeight);  // one leg fills both halves
        EXPECT_EQ(first[10], c.hipHeight);
    }
}

// The table needs no window system at all, and writes the same bytes without one.
TEST_F(Exports, TableRunsWithoutAnyWindowSystem)
{
    const auto walk = WriteWalk(folder / "walk.skd", 7);
    ASSERT_EQ(Analyser({"--table", Q(folder / "shown.csv"), Q(walk)}).status, 0);
    const Outcome bare = Analyser({"--table", Q(folder / "bare.csv"), Q(walk)}, WithoutWindowSystem());
    ASSERT_EQ(bare.status, 0) << bare.errors.toStdString();
    EXPECT_EQ(FileBytes(folder / "bare.csv"), FileBytes(folder / "shown.csv"));
    // The picture does need one, which shows the environment really has none.
    const Outcome picture = Analyser({"--render", Q(folder / "graphs.png"), Q(walk)}, WithoutWindowSystem());
    // Status 1 is the program's own refusal; a crash would be reported as -1.
    EXPECT_EQ(picture.status, 1);
    EXPECT_TRUE(picture.errors.contains("needs a display")) << picture.errors.toStdString();
}

TEST_F(Exports, RenderIsTheWindowsGraphArea)
{
    const auto first = WriteWalk(folder / "a.skd", 10);
    const auto second = WriteWalk(folder / "b.skd", 14, 25);
    const QString visibility = "1010101010111100000000001111";
    const auto out = folder / "graphs.png";
    const Outcome run = Analyser({"--render", Q(out), "--visibility", visibility, Q(first), Q(second)});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QImage rendered(Q(out));
    ASSERT_EQ(rendered.size(), QSize(750, 488));

    // Stored before the window opens, so that it starts with the same flags the command line was
    // given.
    Store(visibility);
    Open();
    ASSERT_TRUE(window->AddGaitFromPath(Q(first)));
    ASSERT_TRUE(window->AddGaitFromPath(Q(second)));
    EXPECT_EQ(rendered.convertToFormat(QImage::Format_RGB32), Area()->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(Exports, RenderWithoutVisibilityIgnoresTheStoredChoice)
{
    const auto walk = WriteWalk(folder / "walk.skd", 10);
    Open();
    ASSERT_TRUE(window->AddGaitFromPath(Q(walk)));
    // Taken while the settings are still empty, so this is the picture with the default flags.
    const QImage byDefault = Area()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // This string is the default with every flag flipped, so a program that read it would draw a
    // different picture.
    Store("0000011111010100000111110101");
    const auto out = folder / "graphs.png";
    const Outcome run = Analyser({"--render", Q(out), Q(walk)});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(QImage(Q(out)).convertToFormat(QImage::Format_RGB32), byDefault);
}

TEST_F(Exports, CommandLineErrorsGoToStandardError)
{
    const auto walk = WriteWalk(folder / "walk.skd", 4);
    const auto absent = folder / "absent.skd";
    const auto out = folder / "out.png";
    // Each case pairs a command line with the piece of text its message has to contain, mostly the
    // offending argument itself. "--size" swallows the path after it as its value, and "0101" has
    // four flags instead of 28.
    const struct {
        QStringList arguments;
        QString named;
    } cases[] = {
        {{"--render", Q(out), Q(absent)}, Q(absent)},
        {{"--render", Q(out), "--visibility", "0101", Q(walk)}, "0101"},
        {{"--render", Q(out)}, "joint-track file"},
        {{"--table", Q(folder / "t.csv"), Q(walk), Q(walk)}, "exactly one"},
        {{"--table", Q(folder / "no" / "t.csv"), Q(walk)}, Q(folder / "no" / "t.csv")},
        {{"--render", Q(out), "--size", Q(walk)}, "--size"},
        {{"--render", Q(out), "--up", "W", Q(walk)}, "--up \"W\": expected X, Y or Z"},
        {{"--render", Q(out), "--markers", Q(absent), Q(walk)}, "--markers: " + Q(absent)},
        {{"--cycles", Q(folder / "c"), "--left", Q(walk), "--up"}, "--up needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = Analyser(c.arguments);
        // A crash is non-zero as well, so it is the message check below that proves an orderly
        // refusal.
        EXPECT_NE(run.status, 0);
        EXPECT_TRUE(run.errors.contains(c.named)) << run.errors.toStdString();
        // The cases share one picture path, and none of them may leave a file there.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(Exports, WindowSavesTheSameFiles)
{
    Open();
    AddGaits(2);
    const auto png = folder / "window.png";
    const auto csv = folder / "window.csv";
    // Answers are used up in the order they were queued, so the picture's path must come before
    // the table's, as the two actions are triggered.
    prompt.QueueFile(png);
    prompt.QueueFile(csv);
    // The second walk has 6 + 3 = 9 frames against 6 in the first, so the line count below shows
    // which gait was exported.
    SelectGait(1);
    window->findChild<QAction*>("savePlotAction")->trigger();
    window->findChild<QAction*>("exportTableAction")->trigger();
    EXPECT_TRUE(prompt.Told().empty());
    EXPECT_EQ(QImage(Q(png)).convertToFormat(QImage::Format_RGB32),
              Area()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // The selected gait's table: one header line and a row per frame.
    EXPECT_EQ(CsvLines(csv).size(), 1 + int(window->Document().UpperRecords()[1].FrameCount()));

    prompt.QueueDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "About Ambulisk");
        QTest::mouseClick(uikit::FindControl<QWidget>(&dialog, 1), Qt::LeftButton);
    });
    window->findChild<QAction*>("aboutAction")->trigger();
    EXPECT_EQ(prompt.Dialogs().size(), 1u);
}

} // namespace
} // namespace analyser::test
