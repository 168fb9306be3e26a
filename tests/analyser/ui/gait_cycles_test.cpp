/*
 * Tests the gait cycle analysis from both entries, the window and the "--cycles" command, on a
 * generated walk whose legs lie in two files. The window tests read the analysis and summary from
 * the dialog, change events by list, spin box or mouse, and look at the saved files. The command
 * tests start the built program and read its tables, its PDF and its error text. Step time and
 * double support need both legs on one clock, so the command has to be told of it with
 * "--same-clock". Refused input must leave a message and no new output.
 */
#include "analyser/model/gait/gait_report_table.h"
#include "analyser/ui/gait_cycles_dlg.h"
#include "analyser/ui/gait_report_painter.h"
#include "analyser/ui/gait_report_view.h"
#include "analyser_fixture.h"
#include "analyser_process.h"
#include "tools/walkgen/walk_legs.h"

#include <QAction>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QFile>
#include <QImage>
#include <QPushButton>

#include <fstream>

namespace analyser::test {
namespace {

class GaitCycles : public AnalyserWindowTest {
protected:
    // The sample walk's legs on one clock: camera 1's from its frame 7, camera 2's from its
    // frame 0 (it started 7 frames later).
    void SetUp() override
    {
        AnalyserWindowTest::SetUp();
        const walkgen::WalkSettings settings;
        // The writer returns its error text, so an empty string means success. Both files come
        // from the same settings and start at the same moment of the walk, which makes frame n the
        // same instant in both.
        ASSERT_EQ(walkgen::WriteTrueJointTrack(walkgen::WalkScene(settings, 1), settings.offsetFrames, 200, left), "");
        ASSERT_EQ(walkgen::WriteTrueJointTrack(walkgen::WalkScene(settings, 2), 0, 200, right), "");
    }

    // The folder belongs to the base class and so exists before these paths are built from it.
    const std::filesystem::path left = folder / "walk1.skd";
    const std::filesystem::path right = folder / "walk2.skd";
};


// Reads at most the given number of bytes and gives an empty array for a file that cannot be
// opened. Callers pass 1 << 24, or 16 MiB, when they want the whole file.
QByteArray Head(const std::filesystem::path& path, int bytes)
{
    QFile file(Q(path));
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// Tells two failures apart: -1 for a parameter that is listed without a value, -2 for one that is
// not listed at all.
double Parameter(const cycles::GaitSummary& summary, const std::string& side, const std::string& name)
{
    for (const cycles::GaitParameter& p : summary.parameters)
        if (p.side == side && p.name == name)
            return p.value.value_or(-1);
    return -2;
}

// "Gait cycles..." in the … menu opens the window on the first two gaits, draws both sides'
// curves and saves the report in every format.
TEST_F(GaitCycles, WindowFromTheMenuDrawsAndSaves)
{
    Open();
    ASSERT_TRUE(window->AddGaitFromPath(Q(left)));
    ASSERT_TRUE(window->AddGaitFromPath(Q(right)));
    // These names answer the four save buttons clicked below, so both lists must keep the same
    // order.
    for (const char* name : {"report.png", "report.svg", "report.pdf", "walk.csv"})
        prompt.QueueFile(folder / name);
    bool ran = false;
    prompt.QueueDialog([&](QDialog& dialog) {
        // The cast to a reference throws if the menu opened any other dialog. The flag is set
        // after it, so it also proves that the right one appeared.
        auto& cycles = dynamic_cast<CGaitCyclesDlg&>(dialog);
        ran = true;
        ASSERT_NE(cycles.Analysis(), nullptr);
        EXPECT_EQ(cycles.Analysis()->legs.size(), 2u);
        EXPECT_EQ(cycles.findChild<QListWidget*>("leftFiles")->item(0)->text(), Q(left));
        EXPECT_EQ(cycles.findChild<QListWidget*>("rightFiles")->item(0)->text(), Q(right));
        const QImage shown = cycles.View()->grab().toImage();
        // Counts pixels close to the side's colour; a few hundred of them mean that curves were
        // drawn and not just a legend or a label.
        EXPECT_GT(PixelsNear(shown, SideColour(cycles::Side::Left)), 500);
        EXPECT_GT(PixelsNear(shown, SideColour(cycles::Side::Right)), 500);
        for (const char* button : {"savePng", "saveSvg", "savePdf", "saveCsv"})
            QTest::mouseClick(cycles.findChild<QPushButton*>(button), Qt::LeftButton);
        dialog.accept();
    });
    QAction* action = window->findChild<QAction*>("gaitCyclesAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Gait cycles...");
    action->trigger();
    // A failed ASSERT inside the script leaves only the script, so the outer test checks for
    // itself that it ran.
    ASSERT_TRUE(ran);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(prompt.Told().empty()) << prompt.Told().front().text;

    const QImage png(Q(folder / "report.png"));
    // The saved picture has a fixed size that does not depend on the size of the window.
    EXPECT_EQ(png.size(), QSize(1200, 860));
    EXPECT_GT(PixelsNear(png, SideColour(cycles::Side::Left)), 1000);
    EXPECT_TRUE(Head(folder / "report.svg", 200).contains("<svg"));
    EXPECT_TRUE(Head(folder / "report.pdf", 5).startsWith("%PDF-"));
    // One chosen name, walk.csv, becomes four files with the table's name added before the
    // extension. The kinematics start with a frame column, the others with the side.
    for (const char* table : {"walk_kinematics.csv", "walk_events.csv", "walk_cycles.csv", "walk_parameters.csv"})
        EXPECT_TRUE(Head(folder / table, 40).startsWith("frame,") || Head(folder / table, 40).startsWith("side,")) << table;
}

// Moving a heel strike by hand changes the strides it bounds and nothing else.
TEST_F(GaitCycles, EventMovedByHand)
{
    CGaitCyclesDlg dialog(prompt, Q(left), Q(right));
    ASSERT_NE(dialog.Summary(), nullptr);
    // A copy, so it keeps the original frames after the dialog has changed its own list.
    const std::vector<int> strikes = dialog.Analysis()->legs[0].events.heelStrikes;
    // Three strikes bound two strides, so the mean below is taken over more than one.
    ASSERT_GE(strikes.size(), 3u);
    const double before = Parameter(*dialog.Summary(), "L", "stride_time");
    const double rightBefore = Parameter(*dialog.Summary(), "R", "stride_time");
    EXPECT_EQ(dialog.EventList()->item(0)->text(), QStringLiteral("L heel strike %1").arg(strikes[0]));
    // The spin box acts on the event selected in the list, so the row has to be chosen first.
    dialog.EventList()->setCurrentRow(0);
    dialog.findChild<QSpinBox*>("eventFrame")->setValue(strikes[0] - 5);
    EXPECT_EQ(dialog.Analysis()->legs[0].events.heelStrikes.front(), strikes[0] - 5);
    EXPECT_EQ(dialog.EventList()->item(0)->text(), QStringLiteral("L heel strike %1").arg(strikes[0] - 5));
    const int cycles = static_cast<int>(strikes.size()) - 1;
    // The mean stride is the time from first to last strike divided by the number of strides.
    // Moving the first strike 5 frames earlier adds 5 / 25 = 0.2 s to that time; with three
    // strikes, so two strides, the mean grows by 0.1 s.
    EXPECT_NEAR(Parameter(*dialog.Summary(), "L", "stride_time"), before + 5.0 / 25 / cycles, 1e-9);
    EXPECT_EQ(Parameter(*dialog.Summary(), "R", "stride_time"), rightBefore);
}

// An event mark dragged along its lane lands on the frame under the pointer.
TEST_F(GaitCycles, EventDraggedInTheReport)
{
    CGaitCyclesDlg dialog(prompt, Q(left), Q(right));
    // The view needs its final size before positions are computed from it, hence the resize and
    // the wait for the window.
    dialog.resize(1400, 1000);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_NE(dialog.Summary(), nullptr);
    const int toeOff = dialog.Analysis()->legs[1].events.toeOffs.at(2);
    // A second painter on the same data tells where the marks lie on the page. The transform then
    // carries page positions to pixels of the view, the same way for the start and the end of the
    // drag.
    const CGaitReportPainter report(*dialog.Analysis(), *dialog.Summary());
    QWidget* view = dialog.View();
    const QTransform toView = CGaitReportPainter::PageToTarget(view->rect());
    const double laneY = report.EventLane(1).center().y();
    const QPoint from = toView.map(QPointF(report.EventX(toeOff), laneY)).toPoint();
    const QPoint to = toView.map(QPointF(report.EventX(toeOff + 4), laneY)).toPoint();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    // No move is sent between press and release, so the release position alone has to decide the
    // frame.
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    EXPECT_EQ(dialog.Analysis()->legs[1].events.toeOffs.at(2), toeOff + 4);
    // The dragged event also becomes the selected one in the list.
    EXPECT_TRUE(dialog.EventList()->currentItem()->text().endsWith(QStringLiteral("R toe-off %1").arg(toeOff + 4)));
    // Away from every mark, a drag moves nothing.
    const auto before = dialog.Analysis()->legs[0].events.heelStrikes;
    // Forty page units before frame 0 there is no mark to take hold of. The release point is the
    // one that worked before, so only the start of the drag differs.
    QTest::mousePress(view, Qt::LeftButton, {}, toView.map(QPointF(report.EventX(0) - 40, laneY)).toPoint());
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    EXPECT_EQ(dialog.Analysis()->legs[0].events.heelStrikes, before);
}

// Too little data: the window says what is missing, shows no report and saves none.
TEST_F(GaitCycles, TooLittleDataIsRefused)
{
    // One frame is enough for a valid file but not for an analysis. The empty second path stands
    // for a side that was not given.
    const auto single = WriteWalk(folder / "one.skd", 1);
    CGaitCyclesDlg dialog(prompt, Q(single), QString());
    EXPECT_EQ(dialog.Analysis(), nullptr);
    // The dialog analyses in its constructor, so the message is there before anything is clicked.
    ASSERT_EQ(prompt.Told().size(), 1u);
    EXPECT_THAT(prompt.Told()[0].text, testing::HasSubstr("1 frame(s) only"));
    prompt.QueueFile(folder / "empty.pdf");
    QTest::mouseClick(dialog.findChild<QPushButton*>("savePdf"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.pdf"));
    // The second message comes from the attempt to save without a report.
    EXPECT_EQ(prompt.Told().size(), 2u);
}


using CyclesCommand = GaitCycles;

TEST_F(CyclesCommand, WritesTheTablesAndTheReport)
{
    const auto out = folder / "out";
    const Outcome run = Analyser({"--cycles", Q(out), "--left", Q(left), "--right", Q(right), "--same-clock"});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList kinematics = Lines(out / "kinematics.csv");
    // One header and 200 frames for each side, the left ones first: rows 1 to 200 are L, and row
    // 201 is frame 0 of R.
    ASSERT_EQ(kinematics.size(), 1 + 2 * 200);
    EXPECT_EQ(kinematics[0], "frame,time_s,side,hip_deg,knee_deg,ankle_deg");
    EXPECT_TRUE(kinematics[1].startsWith("0,0.000,L,"));
    EXPECT_TRUE(kinematics[201].startsWith("0,0.000,R,"));
    const QStringList events = Lines(out / "events.csv");
    EXPECT_EQ(events[0], "side,event,frame,time_s");
    EXPECT_TRUE(events.filter(QRegularExpression("^R,heel_strike,\\d+,\\d+\\.\\d{3}$")).size() >= 6);
    EXPECT_TRUE(events.filter(QRegularExpression("^L,toe_off,")).size() >= 6);
    const QStringList cycles = Lines(out / "cycles.csv");
    // Each side has a row for every percent from 0 to 100, which makes 101; row 101 is therefore
    // the last of L.
    ASSERT_EQ(cycles.size(), 1 + 2 * 101);
    EXPECT_EQ(cycles[0], "side,percent,hip_mean_deg,hip_sd_deg,knee_mean_deg,knee_sd_deg,ankle_mean_deg,ankle_sd_deg");
    EXPECT_TRUE(cycles[101].startsWith("L,100,"));
    const QStringList parameters = Lines(out / "parameters.csv");
    // Nine parameters each for L, R and both.
    ASSERT_EQ(parameters.size(), 1 + 3 * 9);
    EXPECT_EQ(parameters[0], "side,parameter,value,unit");
    // The track is in pixels, so a length in metres cannot be given, and the row stays with "n/a"
    // instead of being left out.
    EXPECT_TRUE(parameters.contains("L,stride_length,n/a,m"));
    // Accepts 1.090 to 1.119 s, always written with three decimals.
    EXPECT_EQ(parameters.filter(QRegularExpression("^both,stride_time,1\\.(09|10|11)\\d,s$")).size(), 1);
    EXPECT_EQ(parameters.filter(QRegularExpression("^R,double_support,\\d+\\.\\d{3},%$")).size(), 1);
    const QByteArray pdf = Head(out / "report.pdf", 1 << 24);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The character after "/Page" matters: without it the page tree's "/Type /Pages" would be
    // counted as well.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1) << "one page";
    // The long side of A4, 297 mm, is about 842 points; standing first, it is the width.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 842")) << "A4 landscape";
}

// The tables need no window system at all and come out the same without one; the report,
// which draws text, is then refused with a message.
TEST_F(CyclesCommand, TablesWithoutAnyWindowSystem)
{
    const QStringList legs = {"--left", Q(left), "--right", Q(right), "--same-clock"};
    ASSERT_EQ(Analyser(QStringList{"--cycles", Q(folder / "shown")} + legs).status, 0);
    const Outcome bare = Analyser(QStringList{"--cycles", Q(folder / "bare")} + legs, WithoutWindowSystem());
    // The status is 1 although the tables were written, because the report was asked for as well
    // and could not be made.
    EXPECT_EQ(bare.status, 1);
    EXPECT_TRUE(bare.errors.contains("report.pdf needs a display")) << bare.errors.toStdString();
    for (const char* table : {"kinematics.csv", "events.csv", "cycles.csv", "parameters.csv"})
        EXPECT_EQ(Head(folder / "bare" / table, 1 << 24), Head(folder / "shown" / table, 1 << 24)) << table;
    EXPECT_FALSE(std::filesystem::exists(folder / "bare" / "report.pdf"));
}

// One damaged file of two leaves the other side's tables and report, the reason on stderr and
// on the page, and a status that tells of the fault; both damaged write nothing.
TEST_F(CyclesCommand, OneDamagedFileLeavesTheOtherSide)
{
    const auto garbage = folder / "garbage.skd", empty = folder / "empty.skd";
    {
        std::ofstream(garbage) << "not a joint track\n";
        // The braces are needed: with parentheses this would declare a new stream called empty
        // instead of creating the file.
        std::ofstream{empty};
    }
    const std::filesystem::path missing = folder / "missing.skd";
    struct Case {
        const char* name;
        std::filesystem::path left, right;
        const char* lostSide;
    };
    const Case cases[] = {{"garbage right", left, garbage, "R"}, {"empty left", empty, right, "L"}, {"missing right", left, missing, "R"}};
    for (const Case& c : cases) {
        // Each case has its own folder, so files from an earlier case cannot satisfy the checks of
        // a later one.
        const auto out = folder / c.name;
        const Outcome run = Analyser({"--cycles", Q(out), "--left", Q(c.left), "--right", Q(c.right), "--same-clock"});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("%1 not shown: ").arg(c.lostSide))) << run.errors.toStdString();
        const QString kept = QString(c.lostSide) == "R" ? "L" : "R";
        const QStringList parameters = Lines(out / "parameters.csv");
        // The side that was kept must have a real stride time of one second and some thousandths,
        // not "n/a".
        EXPECT_EQ(parameters.filter(QRegularExpression("^" + kept + ",stride_time,1\\.\\d{3},s$")).size(), 1) << c.name;
        // The lost side has no rows at all, which differs from the "n/a" of a value that cannot be
        // computed.
        EXPECT_TRUE(parameters.filter(QRegularExpression(QStringLiteral("^%1,").arg(c.lostSide))).isEmpty()) << c.name;
        EXPECT_TRUE(Head(out / "report.pdf", 16).startsWith("%PDF-")) << c.name;
    }
    const auto both = folder / "both";
    EXPECT_EQ(Analyser({"--cycles", Q(both), "--left", Q(garbage), "--right", Q(empty)}).status, 1);
    // With neither side usable not even the tables are written.
    EXPECT_FALSE(std::filesystem::exists(both / "parameters.csv"));

    // The window keeps the good side and its report names the refused file and why.
    CGaitCyclesDlg dialog(prompt, Q(left), Q(garbage));
    ASSERT_NE(dialog.Analysis(), nullptr);
    ASSERT_EQ(dialog.Analysis()->legs.size(), 1u);
    EXPECT_EQ(dialog.Analysis()->legs[0].side, cycles::Side::Left);
    // The notes are built from the summary and the list of refused files that the report carries,
    // and the refusal comes first.
    const auto notes = cycles::ReportNotes(*dialog.Summary(), nullptr, nullptr, dialog.Report()->session.lost);
    ASSERT_FALSE(notes.empty());
    EXPECT_THAT(notes.front(), testing::StartsWith("R not shown: " + garbage.string() + ": "));
}

// Without --same-clock two files give no step time or double support.
TEST_F(CyclesCommand, TwoFilesWithoutOneClock)
{
    const auto out = folder / "out";
    // A missing common clock is no error: the run succeeds and only the values that compare the
    // two feet in time become "n/a".
    ASSERT_EQ(Analyser({"--cycles", Q(out), "--left", Q(left), "--right", Q(right)}).status, 0);
    const QStringList parameters = Lines(out / "parameters.csv");
    EXPECT_TRUE(parameters.contains("L,step_time,n/a,s"));
    EXPECT_TRUE(parameters.contains("both,double_support,n/a,%"));
}

// Bad command lines and too little data: a message naming the problem, a non-zero status, and
// the files of an earlier run left as they were.
TEST_F(CyclesCommand, RefusesWithoutWriting)
{
    const auto out = folder / "out";
    std::filesystem::create_directories(out);
    { std::ofstream(out / "report.pdf") << "earlier"; }
    // A readable track of one frame, so this case gets past the reading and fails for want of
    // data.
    const QString single = Q(WriteWalk(folder / "one.skd", 1));
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // The cases go from unusable input to bad options. A cutoff of 20 is a proper number, but it
    // lies above half the walk's 25 frames a second, 12.5, so it is refused later than "abc",
    // which is no number.
    const Case cases[] = {
        {{"--cycles", Q(out), "--left", single}, "L ("},
        {{"--cycles", Q(out), "--right", Q(folder / "missing.skd")}, "missing.skd"},
        {{"--cycles", Q(out)}, "needs --left FILE, --right FILE or both"},
        {{"--cycles", Q(out), "--left", Q(left), "--cutoff", "abc"}, "--cutoff \"abc\": expected a number"},
        {{"--cycles", Q(out), "--left", Q(left), "--cutoff", "20"}, "cannot filter at 20"},
        {{"--cycles", Q(out), "--left", Q(left), "--neutral", "5", "--ankle-offset", "3"}, "exclude each other"},
        {{"--cycles", Q(out), "--left", Q(left), "--bogus"}, "unknown option \"--bogus\""},
        {{"--cycles"}, "needs an output folder"},
    };
    for (const Case& c : cases) {
        const Outcome run = Analyser(c.arguments);
        EXPECT_NE(run.status, 0) << c.message;
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
    // The report of the earlier run still holds its own text after eight refusals, so nothing was
    // opened for writing before the input was accepted.
    EXPECT_EQ(Head(out / "report.pdf", 100), "earlier");
    EXPECT_FALSE(std::filesystem::exists(out / "kinematics.csv"));
}

} // namespace
} // namespace analyser::test
