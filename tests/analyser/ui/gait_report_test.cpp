/*
 * Checks the gait cycle report from two sides: runs with command-line options, whose CSV and PDF
 * output is read back, and the cycles dialog, whose report is inspected in memory or exported as
 * PNG. Input is synthetic: the fixture writes left and right joint tracks of walks with known
 * amplitude and cycle time, and builds references out of four such walks. Expected values come
 * from those settings or from comparing two outputs, so the order of runs matters where one output
 * feeds the next.
 */
#include "analyser/model/gait/gait_report_table.h"
#include "analyser/ui/gait_cycles_dlg.h"
#include "analyser/ui/gait_report_painter.h"
#include "analyser_fixture.h"
#include "analyser_process.h"
#include "tools/walkgen/walk_legs.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace analyser::test {
namespace {


// The value of `side,name,VALUE,unit` in a parameters.csv.
double CsvParameter(const std::filesystem::path& path, const QString& side, const QString& name)
{
    // The commas around the name make the match cover whole fields, so "cycles" does not pick up a
    // row whose name merely begins that way. The value is the third field.
    for (const QString& line : Lines(path))
        if (line.startsWith(side + "," + name + ","))
            return line.split(',')[2].toDouble();
    // NaN tells a missing row from a value of 0. Equality, ordering and nearness checks fail on
    // NaN, so those below cannot pass on an absent parameter.
    return std::nan("");
}


int PdfPages(const std::filesystem::path& path)
{
    QFile file(Q(path));
    // A file that cannot be opened counts as 0 pages. The character after "/Page" keeps out "/Type
    // /Pages", a node of the page tree rather than a page.
    const QByteArray pdf = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

class GaitReport : public AnalyserWindowTest {
protected:
    // A pass of one walk as Markora exports it: camera 1's leg from `first`, camera 2's on the
    // same clock, `frames` long.
    std::pair<QString, QString> WritePass(const std::string& name, int first, int frames = 200, double amplitude = 0.7,
                                          double cycleSeconds = 1.1)
    {
        walkgen::WalkSettings settings;
        settings.amplitude = amplitude;
        settings.cycleSeconds = cycleSeconds;
        // The name "b" gives b1.skd for the left leg and b2.skd for the right, the form in which
        // --exclude names a file.
        const auto left = folder / (name + "1.skd"), right = folder / (name + "2.skd");
        // The left track starts offsetFrames later in its own count, which puts both files on one
        // clock. An empty string returned means success.
        EXPECT_EQ(walkgen::WriteTrueJointTrack(walkgen::WalkScene(settings, 1), first + settings.offsetFrames, frames, left), "");
        EXPECT_EQ(walkgen::WriteTrueJointTrack(walkgen::WalkScene(settings, 2), first, frames, right), "");
        return {Q(left), Q(right)};
    }

    // A reference of four normal walks, both legs of each, each walk `spread` more or less
    // ample than the sample's.
    std::filesystem::path WriteReference(double spread = 0)
    {
        QStringList files;
        for (int i = 0; i < 4; ++i) {
            // The walks start at frames 0, 19, 38 and 57, so they cover different stretches of the
            // gait. With a spread of 0.1 the amplitudes are 0.55, 0.65, 0.75 and 0.85, centred on
            // 0.7; with 0 they are equal.
            const auto [left, right] = WritePass("normal" + std::to_string(i), 19 * i, 180, 0.7 + spread * (i - 1.5));
            files << left << right;
        }
        // The spread is part of the folder name, 0.1 giving "reference0.100000", so references of
        // different spread do not overwrite one another.
        const auto reference = folder / ("reference" + std::to_string(spread));
        const Outcome run = Analyser(QStringList{"--make-reference", Q(reference)} + files);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        return reference;
    }
};

// A reference made of walkgen's walks: its three files, and a further walk of the same gait
// scored within 1° of the reference's own score, its rows in parameters.csv.
TEST_F(GaitReport, ReferenceOfWalksScoresAFurtherWalk)
{
    const auto reference = WriteReference();
    EXPECT_EQ(Lines(reference / "curves.csv").size(), 1 + 101);
    EXPECT_EQ(Lines(reference / "curves.csv")[0], "percent,hip_mean_deg,hip_sd_deg,knee_mean_deg,knee_sd_deg,ankle_mean_deg,ankle_sd_deg");
    EXPECT_EQ(Lines(reference / "parameters.csv")[0], "parameter,mean,sd,unit");
    // Walks of 1.1 s a cycle must give a mean from 1.090 to 1.119 s and a deviation below 0.1 s,
    // in exactly one row.
    EXPECT_TRUE(Lines(reference / "parameters.csv").filter(QRegularExpression("^stride_time,1\\.(09|10|11)\\d,0\\.0\\d\\d,s$")).size() == 1);
    const QStringList scores = Lines(reference / "scores.csv");
    ASSERT_EQ(scores.size(), 1 + 8) << "each file's one leg once";
    EXPECT_EQ(scores[0], "file,side,profile_hip,profile_knee,profile_ankle,gait_profile_score");
    // Averages the last column over the eight files, dividing each score by 8 as it is added.
    double own = 0;
    for (int i = 1; i < scores.size(); ++i)
        own += scores[i].split(',').back().toDouble() / (scores.size() - 1);

    const auto [left, right] = WritePass("today", 150);
    const auto out = folder / "out";
    const Outcome run = Analyser({"--cycles", Q(out), "--left", left, "--right", right, "--same-clock", "--reference", Q(reference)});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    for (const QString side : {"L", "R"}) {
        EXPECT_NEAR(CsvParameter(out / "parameters.csv", side, "gait_profile_score"), own, 1.0) << side.toStdString();
        for (const char* angle : {"profile_hip", "profile_knee", "profile_ankle"})
            EXPECT_GE(CsvParameter(out / "parameters.csv", side, angle), 0) << angle;
    }
    EXPECT_GT(PdfPages(out / "report.pdf"), 1) << "the cycles' page";
}

// Without a reference the report draws no band and no score and says why; with one the band
// lies behind the curves.
TEST_F(GaitReport, NoReferenceNoBandNoScore)
{
    const auto [left, right] = WritePass("today", 0);
    const auto plain = folder / "plain";
    ASSERT_EQ(Analyser({"--cycles", Q(plain), "--left", left, "--right", right, "--same-clock"}).status, 0);
    EXPECT_TRUE(Lines(plain / "parameters.csv").filter("profile").isEmpty());
    EXPECT_EQ(PdfPages(plain / "report.pdf"), 1);

    CGaitCyclesDlg dialog(prompt, left, right);
    dialog.findChild<QCheckBox*>("sameClock")->setChecked(true);
    ASSERT_TRUE(dialog.Analyse());
    const auto notes = cycles::ReportNotes(*dialog.Summary(), nullptr, nullptr, {});
    EXPECT_EQ(notes.front(), cycles::kNoReferenceNote);
    ASSERT_TRUE(dialog.Export(ReportFormat::Png, Q(folder / "none.png")));
    // The plain image may hold such greys too, so its count is the baseline for the image with the
    // band.
    const int without = PixelsNear(QImage(Q(folder / "none.png")), ReferenceGrey(), 12);

    // Choosing curves.csv stands for choosing the folder it lies in. The spread of 0.1 makes the
    // reference walks differ in amplitude; equal ones would leave little deviation for a band to
    // show.
    prompt.QueueFile(WriteReference(0.1) / "curves.csv");
    QTest::mouseClick(dialog.findChild<QPushButton*>("reference"), Qt::LeftButton);
    ASSERT_NE(dialog.Report()->reference, std::nullopt) << (prompt.Told().empty() ? "" : prompt.Told().back().text);
    ASSERT_TRUE(dialog.Export(ReportFormat::Png, Q(folder / "band.png")));
    EXPECT_GT(PixelsNear(QImage(Q(folder / "band.png")), ReferenceGrey(), 12), without + 5000);
    const auto withReference = cycles::ReportNotes(*dialog.Summary(), &*dialog.Report()->reference, nullptr, {});
    EXPECT_TRUE(std::find(withReference.begin(), withReference.end(), cycles::kNoReferenceNote) == withReference.end());
}

// Today's session compared with an earlier one of a slower walk: the earlier columns hold the
// earlier output's values and the change columns today's minus them, the scores included.
TEST_F(GaitReport, ComparisonWithAnEarlierSession)
{
    const auto reference = WriteReference(0.1);
    // The earlier walk takes 1.25 s a cycle against the default 1.1 s at the same amplitude, so
    // the change shows in the stride time.
    const auto [earlierLeft, earlierRight] = WritePass("before", 0, 220, 0.7, 1.25);
    const auto before = folder / "before";
    // This run has to come first, because its output folder is the input of --compare below.
    ASSERT_EQ(Analyser({"--cycles", Q(before), "--left", earlierLeft, "--right", earlierRight, "--same-clock", "--reference", Q(reference)}).status, 0);
    const auto [left, right] = WritePass("after", 0, 220);
    const auto after = folder / "after";
    ASSERT_EQ(Analyser({"--cycles", Q(after), "--left", left, "--right", right, "--same-clock", "--reference", Q(reference), "--compare",
                        Q(before)}).status,
              0);

    CGaitCyclesDlg dialog(prompt, left, right);
    dialog.findChild<QCheckBox*>("sameClock")->setChecked(true);
    ASSERT_TRUE(dialog.SetReference(Q(reference)));
    prompt.QueueFile(before / "parameters.csv");
    QTest::mouseClick(dialog.findChild<QPushButton*>("compare"), Qt::LeftButton);
    ASSERT_TRUE(dialog.Analyse());
    ASSERT_NE(dialog.Report()->earlier, std::nullopt);
    const cycles::TextTable table =
        cycles::ReportParameterTable(*dialog.Summary(), &*dialog.Report()->reference, &*dialog.Report()->earlier);
    // Columns 2 to 4 hold today, 5 the reference, 6 to 8 the earlier session and 9 to 11 the
    // change; the offsets 2 + s, 6 + s and 9 + s in the loop rest on this order.
    const std::vector<std::string> header{"parameter", "unit", "L", "R", "both", "reference", "earlier L", "earlier R", "earlier both",
                                          "change L", "change R", "change both"};
    ASSERT_EQ(table[0], header);
    for (const auto& row : table) {
        const QString name = QString::fromStdString(row[0]);
        for (int s = 0; s < 3 && row != table[0]; ++s) {
            const QString side = QString::fromStdString(header[2 + s]);
            const double today = CsvParameter(after / "parameters.csv", side, name);
            const double earlier = CsvParameter(before / "parameters.csv", side, name);
            // A parameter that the earlier file lacks leaves nothing to subtract, so the cell must
            // read n/a and the number checks are skipped.
            if (std::isnan(earlier)) {
                EXPECT_EQ(row[6 + s], "n/a") << row[0];
                continue;
            }
            EXPECT_NEAR(QString::fromStdString(row[6 + s]).toDouble(), earlier, 1e-9) << row[0] << " " << header[2 + s];
            // The tolerance admits one step in the third decimal, which can arise when values are
            // rounded before or after subtracting.
            EXPECT_NEAR(QString::fromStdString(row[9 + s]).toDouble(), today - earlier, 0.0011) << row[0] << " " << header[2 + s];
        }
    }
    const auto stride = std::find_if(table.begin(), table.end(), [](const auto& row) { return row[0] == "stride_time"; });
    ASSERT_NE(stride, table.end());
    // Four characters accept changes from -0.100 to -0.199, around the -0.15 that 1.10 - 1.25
    // gives.
    EXPECT_EQ((*stride)[9].substr(0, 4), "-0.1") << "1.10 s today against 1.25 s before";
    // Rules out scores that are n/a throughout, which the loop above would accept if the earlier
    // file had none.
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [](const auto& row) { return row[0] == "gait_profile_score" && row[6] != "n/a"; }));
}

// Several passes a side on the command line: the cycles of all are pooled, one is left out by
// hand, each table row names its file, and the report lists every cycle on its further pages.
TEST_F(GaitReport, SeveralPassesOnTheCommandLine)
{
    const auto [a1, a2] = WritePass("a", 0);
    const auto [b1, b2] = WritePass("b", 45);
    const auto single = folder / "single";
    ASSERT_EQ(Analyser({"--cycles", Q(single), "--left", a1, "--right", a2, "--same-clock"}).status, 0);
    const auto pooled = folder / "pooled";
    // "b1.skd:2" leaves out the second cycle of that file. With --same-clock the left and right
    // files must be equal in number; a case below with two left and one right is refused.
    const Outcome run =
        Analyser({"--cycles", Q(pooled), "--left", a1, "--right", a2, "--left", b1, "--right", b2, "--same-clock", "--exclude", "b1.skd:2"});
    ASSERT_EQ(run.status, 0) << run.errors.toStdString();
    const double one = CsvParameter(single / "parameters.csv", "L", "cycles");
    EXPECT_GT(CsvParameter(pooled / "parameters.csv", "L", "cycles"), one);
    const auto onlyB = folder / "onlyB";
    ASSERT_EQ(Analyser({"--cycles", Q(onlyB), "--left", b1, "--right", b2, "--same-clock"}).status, 0);
    // If pass a alone gives n left cycles and pass b alone m, the pool must have n + m - 1, the
    // one being the excluded cycle; the right side loses none.
    EXPECT_EQ(CsvParameter(pooled / "parameters.csv", "L", "cycles"), one + CsvParameter(onlyB / "parameters.csv", "L", "cycles") - 1);
    EXPECT_EQ(CsvParameter(pooled / "parameters.csv", "R", "cycles"), one + CsvParameter(onlyB / "parameters.csv", "R", "cycles"));
    EXPECT_FALSE(std::isnan(CsvParameter(pooled / "parameters.csv", "both", "step_time")));
    const QStringList kinematics = Lines(pooled / "kinematics.csv");
    EXPECT_EQ(kinematics[0], "frame,time_s,side,hip_deg,knee_deg,ankle_deg,pass");
    EXPECT_TRUE(kinematics[1].startsWith("0,0.000,L,") && kinematics[1].endsWith(",1"));
    EXPECT_TRUE(kinematics.last().split(',')[2] == "R" && kinematics.last().endsWith(",2"));
    // One header, then 2 passes times 2 sides times 200 frames, 801 lines in all. The pass column
    // belongs to pooled output; the single run has none.
    EXPECT_EQ(kinematics.size(), 1 + 2 * 2 * 200);
    EXPECT_EQ(Lines(single / "kinematics.csv")[0], "frame,time_s,side,hip_deg,knee_deg,ankle_deg");
    EXPECT_GT(PdfPages(pooled / "report.pdf"), 1);

    // Bad options of the new kinds: a message, a non-zero status, nothing written.
    const auto out = folder / "refused";
    std::filesystem::create_directories(folder / "empty");
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--left", a1, "--exclude", "b1.skd"}, "expected FILE:N"},
        {{"--left", a1, "--exclude", "b1.skd:1"}, "no pass reads that file"},
        {{"--left", a1, "--exclude", "a1.skd:99"}, "its cycles are 1 to"},
        {{"--left", a1, "--left", b1, "--right", a2, "--same-clock"}, "2 left and 1 right files"},
        {{"--left", a1, "--reference", Q(folder / "empty")}, "curves.csv"},
        {{"--left", a1, "--compare", Q(single / "kinematics.csv")}, "parameters.csv"},
        {{"--left", a1, "--compare", Q(folder / "empty")}, "the earlier session cannot be read"},
    };
    // The cases share one output folder, so the check after the loop covers them together: a
    // parameters.csv left by one of them would still be there.
    for (const Case& c : cases) {
        const Outcome refused = Analyser(QStringList{"--cycles", Q(out)} + c.arguments);
        EXPECT_NE(refused.status, 0) << c.message;
        EXPECT_TRUE(refused.errors.contains(c.message)) << refused.errors.toStdString();
    }
    EXPECT_FALSE(std::filesystem::exists(out / "parameters.csv"));
    const Outcome noFiles = Analyser({"--make-reference", Q(folder / "ref")});
    EXPECT_NE(noFiles.status, 0);
    EXPECT_TRUE(noFiles.errors.contains("needs the files of normal walks"));
    EXPECT_FALSE(std::filesystem::exists(folder / "ref" / "curves.csv"));
}

// The window's file lists take several passes; a cycle unticked in the list leaves the means,
// and ticked again comes back.
TEST_F(GaitReport, WindowListsPassesAndLeavesCyclesOut)
{
    const auto [a1, a2] = WritePass("a", 0);
    const auto [b1, b2] = WritePass("b", 45);
    CGaitCyclesDlg dialog(prompt, a1, a2);
    // The summary is read without a call to Analyse: given both files, the constructor has already
    // produced it.
    const double one = cycles::ParameterValue(dialog.Summary()->parameters, "L", "cycles").value();
    prompt.QueueFile(std::filesystem::path(b1.toStdString()));
    QTest::mouseClick(dialog.findChild<QPushButton*>("addLeft"), Qt::LeftButton);
    auto* lefts = dialog.findChild<QListWidget*>("leftFiles");
    ASSERT_EQ(lefts->count(), 2);
    ASSERT_TRUE(dialog.Analyse());
    const double two = cycles::ParameterValue(dialog.Summary()->parameters, "L", "cycles").value();
    EXPECT_GT(two, one);
    EXPECT_EQ(dialog.Report()->session.passes.size(), 2u);
    EXPECT_EQ(static_cast<std::size_t>(dialog.CycleList()->count()), dialog.Report()->cycles.size());

    // Finds the first cycle from b1, a left file, so that unticking it must lower the left count.
    // The index serves both the list and the report's cycles, which run in the same order.
    const int row = static_cast<int>(std::find_if(dialog.Report()->cycles.begin(), dialog.Report()->cycles.end(),
                                                  [&](const auto& c) { return c.file == b1.toStdString(); }) -
                                     dialog.Report()->cycles.begin());
    dialog.CycleList()->item(row)->setCheckState(Qt::Unchecked);
    // Unticking takes effect without another call to Analyse. The cycle stays in the report,
    // marked as excluded, and so can be ticked again.
    EXPECT_EQ(cycles::ParameterValue(dialog.Summary()->parameters, "L", "cycles").value(), two - 1);
    EXPECT_TRUE(dialog.Report()->cycles[row].excluded);
    dialog.CycleList()->item(row)->setCheckState(Qt::Checked);
    EXPECT_EQ(cycles::ParameterValue(dialog.Summary()->parameters, "L", "cycles").value(), two);

    // The removal acts on the current row; row 0 is a1, so b1 remains.
    lefts->setCurrentRow(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("removeLeft"), Qt::LeftButton);
    ASSERT_EQ(lefts->count(), 1);
    EXPECT_EQ(lefts->item(0)->text(), b1);
}

} // namespace
} // namespace analyser::test
