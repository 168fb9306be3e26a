/*
 * Starts the built program as a child process and judges it by its exit code, its two output
 * streams and the files it leaves. Commands run in the order they are given, and a failing one
 * stops those after it. Status and tracking reports go to standard output, while questions with
 * their automatic answers and error messages go to standard error. A fixture writes two short
 * recordings into a fresh temporary directory for each test, with known markers, so exported
 * coordinates can be checked against the drawing code. Exit code 0 means success, 1 a command that
 * failed and 2 a command line that was rejected.
 */
#include "markora/model/joint_labels.h"
#include "markora/model/label_sequence_file.h"
#include "recording.h"
#include "support/temp_dir.h"
#include "support/file_text.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sstream>

namespace markora {
namespace {

// An exitCode of -1 stands for a program that did not end normally; the tests expect 0, 1 or 2, so
// a crash never passes for a refusal.
struct Result {
    int exitCode = -1;
    std::string out, err;
};

// The program itself, with no display and a platform plugin that does not exist: anything more
// than a QCoreApplication would abort it.
Result RunMarkora(const std::vector<std::string>& args)
{
    QProcess process;
    // Starts from the full environment and changes only the display settings, so library paths and
    // the like still reach the program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-plugin"));
    process.setProcessEnvironment(env);
    // Batch mode is always switched on here; callers pass only the commands that follow it.
    QStringList arguments{QStringLiteral("--batch")};
    for (const auto& a : args)
        arguments << QString::fromStdString(a);
    // The test environment has to set GAIT_BIN_DIR; when it is empty the path becomes /markora.
    process.start(qEnvironmentVariable("GAIT_BIN_DIR") + QStringLiteral("/markora"), arguments);
    // A program that hangs or does not start fails the test after at most 60 seconds, and the
    // output read so far is still returned for the messages.
    EXPECT_TRUE(process.waitForFinished(60000));
    // After a crash exitCode() has no meaning, so it is replaced by -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

using gait::test::FileText;

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Five markers walking right, one under the other; stream 2 has one extra blob in frame 3,
        // misses its third marker in frame 5 and every marker in frame 8.
        test::WriteRecording(walk1, 10, 64, 48, [](int f, test::Picture& p) { Leg(f, p); });
        // Stream 2 is the flawed one on purpose: sorting has to repair exactly these three frames.
        test::WriteRecording(walk2, 12, 64, 48, [](int f, test::Picture& p) {
            if (f != 8)
                Leg(f, p);
            // At x 50 to 53, well clear of the markers, which stand at x 16 in this frame.
            if (f == 3)
                p.Fill(50, 2, 53, 5, 0, 0, 255);
            // Paints over the marker with k = 2, whose top row is 4 + 8 × 2 = 20, in a colour with
            // little red.
            if (f == 5)
                p.Fill(10 + 2 * f, 20, 13 + 2 * f, 23, 150, 100, 50);
        });
    }
    static void Leg(int f, test::Picture& p)
    {
        // The top rows are 4, 12, 20, 28 and 36 and x grows by 2 a frame. The squares are evenly
        // red, and the exports give the top row as y, so the tests expect 4 + 8k and not the
        // middle of a square.
        for (int k = 0; k < 5; ++k)
            p.Fill(10 + 2 * f, 4 + 8 * k, 13 + 2 * f, 7 + 8 * k, 0, 0, 255);
    }
    // Declared before the two paths, whose initialisers use it.
    gait::test::TempDir dir;
    std::string walk1 = (dir / "walk1.avi").string();
    std::string walk2 = (dir / "walk2.avi").string();
};

TEST_F(BatchTest, RunsTheWholeWorkflowInOrderWithoutADisplay)
{
    const std::string labels = (dir / "walk.sks").string();
    // Locking at positions 2 and 5 leaves 10 − 2 = 8 and 12 − 5 = 7 frames, and both streams get
    // the shorter length, 7. Unlocking must bring back the full lengths with the positions from
    // before the lock.
    const Result r = RunMarkora({"--open1", walk1, "--open2", walk2, "--segment", "--goto1", "2", "--goto2", "5",
                                 "--status", "--lock", "--sort", "--status", "--unlock", "--save-labels", labels,
                                 "--load-labels", labels, "--export", (dir / "data_an").string(), "--status"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Stream 1, Length: 10 frames, Synchronized: No, Position: 2\n"
              "Stream 2, Length: 12 frames, Synchronized: No, Position: 5\n"
              "Stream 1, Length: 7 frames, Synchronized: Yes, Position: 0\n"
              "Stream 2, Length: 7 frames, Synchronized: Yes, Position: 0\n"
              "Stream 1, Length: 10 frames, Synchronized: No, Position: 2\n"
              "Stream 2, Length: 12 frames, Synchronized: No, Position: 5\n");
    EXPECT_NE(r.err.find("Segment stream no. 1? Yes"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Sort stream no. 2? Yes"), std::string::npos) << r.err;
    // Sorting ran while the streams were locked from frame 5 of stream 2, yet frame 3 is repaired
    // too: it works on the whole file. The 13 frames are the 12 real ones and the position after
    // them.
    EXPECT_NE(r.err.find("markora: Stream 2: 3 of 13 frames repaired (3, 5, 8)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("markora: Joint-track files written to " + (dir / "data_an").string() + "\n"), std::string::npos)
        << r.err;

    const std::string track = FileText(dir / "data_an" / "markora1.skd");
    EXPECT_EQ(track.rfind("25", 0), 0u) << track.substr(0, 40);
    // The third marker of frame 0: x 10, y 20.
    EXPECT_NE(track.find("10 20 0"), std::string::npos);
    // Every record of stream 2 holds its five markers, the repaired ones too.
    std::istringstream values(FileText(dir / "data_an" / "markora2.skd"));
    std::vector<int> numbers{std::istream_iterator<int>(values), std::istream_iterator<int>()};
    // Three header numbers, then 13 records of 10 slots with three numbers each, 393 in all.
    // Asserted, because the loop below indexes without a check.
    ASSERT_EQ(numbers.size(), 3 + 13 * 30u);
    // The second number of a slot is y. Slots 5 to 9 repeat the five markers, hence k % 5. In
    // frame 8, drawn without markers, slot 2 is at index 3 + 240 + 6 + 1 = 250 and must still read
    // 20.
    for (std::size_t f = 0; f < 13; ++f)
        for (std::size_t k = 0; k < 10; ++k)
            EXPECT_EQ(numbers[3 + 30 * f + 3 * k + 1], 4 + 8 * (k % 5)) << "frame " << f << " slot " << k;
    EXPECT_EQ(FileText(labels).rfind("SEQ 1", 0), 0u);
}

// Phone video opens as AVI files do: an H.264 MP4 and an HEVC MOV that is shown turned a
// quarter, whose markers lie where the scene has them as shown.
TEST_F(BatchTest, OpensPhoneVideo)
{
    const std::string mp4 = (dir / "walk1.mp4").string();
    const std::string mov = (dir / "walk2.mov").string();
    const auto leg = [](int f, test::Picture& p) { Leg(f, p); };
    test::WriteRecording(mp4, 10, 64, 48, leg, {.codec = aviwriter::Codec::H264, .format = aviwriter::FileFormat::Mp4});
    // Width and height are those of the picture as shown, taller than wide, which is also how Leg
    // draws into it.
    test::WriteRecording(mov, 12, 64, 96, leg,
                         {.codec = aviwriter::Codec::Hevc, .format = aviwriter::FileFormat::Mov, .rotation = 90});
    const Result r = RunMarkora({"--open1", mp4, "--open2", mov, "--segment", "--status", "--export",
                                 (dir / "data_an").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Stream 1, Length: 10 frames, Synchronized: No, Position: 0\n"
                     "Stream 2, Length: 12 frames, Synchronized: No, Position: 0\n");
    for (const char* file : {"markora1.skd", "markora2.skd"}) {
        SCOPED_TRACE(file);
        std::istringstream values(FileText(dir / "data_an" / file));
        // Read as floating point and compared within one pixel below, since lossy compression can
        // shift a marker a little.
        std::vector<double> numbers{std::istream_iterator<double>(values), std::istream_iterator<double>()};
        // Room for the header and one record, which is as far as the loop reads.
        ASSERT_GE(numbers.size(), 3 + 30u);
        for (std::size_t k = 0; k < 5; ++k) // frame 0: the markers one under the other
            EXPECT_NEAR(numbers[3 + 3 * k + 1], 4 + 8 * k, 1.0) << "marker " << k;
    }
}

TEST_F(BatchTest, ByLabelExportsEachLabelInItsSlotAndAStreamNeverSegmentedIsRefused)
{
    const std::string out = (dir / "out").string();
    // Nothing has been segmented, so the export must refuse and leave no file behind.
    Result r = RunMarkora({"--open1", walk1, "--export", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("No markers to export: run Tools > Joints > Segmentation first"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "markora1.skd"));

    // Segmentation finds markers but gives them no labels, so an export by label has nothing to
    // put into its slots.
    r = RunMarkora({"--open1", walk1, "--segment", "--by-label", "--export", out});
    EXPECT_EQ(r.exitCode, 1) << "unlabelled markers have no slot";
    EXPECT_NE(r.err.find("A joint has no marker in any frame"), std::string::npos) << r.err;

    // Labels bottom to top: toes, heel, ankle, knee, hip.
    std::vector<CMarkerList> lists(11);
    // The labels run against the order in the list: the top marker, k = 0, gets joint 4 and the
    // bottom one at y = 36 joint 0. An export that ignored labels would therefore write the rows
    // the other way round.
    for (std::size_t f = 0; f < lists.size(); ++f)
        for (int k = 0; k < 5; ++k)
            lists[f].push_back({.x = static_cast<int>(f), .y = 4 + 8 * k, .label = LabelOfJoint(4 - k)});
    const auto labels = dir / "labels.sks";
    // Binary mode keeps the line ends as WriteSequence makes them. The null pointer stands for a
    // second stream without lists.
    std::ofstream(labels, std::ios::binary) << WriteSequence({&lists, nullptr});
    r = RunMarkora({"--open1", walk1, "--load-labels", labels.string(), "--by-label", "--export", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // In frame 0 x is 0, and slot by slot y falls from 36 to 4: the order of the joints, not that
    // of the list. The 11 records match 10 frames plus one.
    EXPECT_EQ(FileText(dir / "out" / "markora1.skd").rfind("25\r\n11\r\n1\r\n\r\n0 36 0 0 28 0 0 20 0 0 12 0 0 4 0 \r\n", 0), 0u);
}

// A script's new segmentation throws hand labels away without asking.
TEST_F(BatchTest, NeverAsksToSaveLabels)
{
    const std::string labels = (dir / "hand.sks").string();
    // A label file written by hand with a single marker in frame 0. Its count of 11 fits the 10
    // frames of the first recording plus one.
    std::ofstream(labels, std::ios::binary) << "SEQ 1\r\n25\r\n11\r\n1\r\n\r\nFR 0 LC 1\r\n5 11 21 0 \r\n";
    // Sorting comes first, then the segmentation that replaces the loaded labels. The question
    // about saving must not appear, while the one about segmenting is still printed with its
    // answer.
    const Result r = RunMarkora({"--open1", walk1, "--load-labels", labels, "--sort", "--segment", "--status"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Save labels"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Segment stream no. 1? Yes"), std::string::npos) << r.err;
}

TEST_F(BatchTest, TrackLabelsTheJointsOfBothStreamsFromTheirCurrentFrames)
{
    // Stream 1: a leg of five markers walking right; stream 2 has no markers.
    const std::string leg = (dir / "leg.avi").string();
    // Unlike the straight column of the fixture, this is a bent leg with the last marker to the
    // right of the one above it. It moves 2 pixels a frame and stays inside the 160-pixel width.
    test::WriteRecording(leg, 12, 160, 120, [](int f, test::Picture& p) {
        const int dx = 2 * f;
        for (const auto& [x, y] : {std::pair{40, 10}, {44, 45}, {40, 80}, {36, 100}, {55, 106}})
            p.Fill(x + dx, y, x + dx + 3, y + 3, 0, 0, 255);
    });
    const std::string blank = (dir / "blank.avi").string();
    // No drawing function is given, so there is nothing to find in this recording.
    test::WriteRecording(blank, 12, 64, 48);
    const std::string labels = (dir / "leg.sks").string();
    // The stream stands on frame 2 when tracking starts, which decides where the labels begin.
    const Result r = RunMarkora({"--open1", leg, "--open2", blank, "--segment", "--goto1", "2", "--track",
                                 "--save-labels", labels});
    EXPECT_EQ(r.exitCode, 1) << r.err;  // stream 2 has nothing to track
    EXPECT_NE(r.err.find("Track stream no. 1? Yes"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Joints cannot be tracked (Stream 2 has no markers"), std::string::npos) << r.err;
    // Stream 1 was finished before stream 2 failed, so its report is there although the exit code
    // is 1. From frame 2 to the end of 12 frames makes 10.
    EXPECT_EQ(r.out, "Stream 1: 10 frames tracked, the leg fully seen in 10 frames, no joint gaps\n");
    EXPECT_FALSE(std::filesystem::exists(labels)) << "the commands after the failing one do not run";

    // The same run without the empty stream succeeds and saves the labels.
    const Result one = RunMarkora({"--open1", leg, "--segment", "--goto1", "2", "--track", "--save-labels", labels});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    // Sized for 12 frames plus the position after the last one before the file is read into it.
    std::vector<CMarkerList> lists(13);
    ASSERT_TRUE(ReadSequence(FileText(labels), labels, {&lists, nullptr}));
    // Frames 0 and 1 stay unlabelled; from frame 2 on hip to toes, top to bottom.
    for (std::size_t f = 0; f < lists.size(); ++f) {
        std::vector<int> found;
        for (const CMarker& m : lists[f])
            found.push_back(m.label);
        const std::vector<int> joints = {PELVIS, FEMUR, LOWER_LEG, FOOT, TOE};
        // The last position, 12, counts as labelled too, although it is not among the 10 frames
        // reported.
        EXPECT_EQ(found, f < 2 ? std::vector<int>(5, NOT_ASSIGNED) : joints) << "frame " << f;
    }
}

TEST_F(BatchTest, BadCommandLinesAndFailingCommandsEndWithAMessageAndAnExitStatus)
{
    const std::string garbage = (dir / "garbage.sks").string();
    // Serves twice: as a label file in an unknown format and, in the export row, as a plain file
    // where a directory is needed, which makes writing below it impossible.
    std::ofstream(garbage) << "HELLO 1 2 3";
    // Never created, so opening it has to fail.
    const std::string missing = (dir / "missing.avi").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string told;
    };
    // 0 and 256 are the values just outside the threshold range, and an ignored area needs a width
    // above zero. A wrong marker colour ends with 1 and not 2: it is refused when its command
    // runs, not while the command line is read.
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown batch command '--bogus'"},
        {{"--open1"}, 2, "--open1 needs an argument"},
        {{"--goto1", "three"}, 2, "--goto1 needs a frame position, not 'three'"},
        {{"--open1", missing, "--status"}, 1, "missing.avi"},
        {{"--open1", walk1, "--load-labels", garbage, "--status"}, 1, "Unrecognized file format"},
        {{"--export", dir.path().string()}, 1, "No video loaded!"},
        {{"--open2", walk2, "--export", (dir / "garbage.sks" / "out").string()}, 1, "File cannot be written"},
        {{"--open1", walk1, "--lock"}, 1, "--lock needs video in both streams"},
        {{"--open1", walk1, "--find-samples"}, 1, "--find-samples needs video in both streams"},
        {{"--threshold", "0"}, 2, "--threshold needs a red excess from 1 to 255, not '0'"},
        {{"--threshold", "256"}, 2, "--threshold needs a red excess from 1 to 255, not '256'"},
        {{"--threshold", "red"}, 2, "--threshold needs a red excess from 1 to 255, not 'red'"},
        {{"--marker-colour", "blue", "--status"}, 1, "--marker-colour takes red, pick:R,G,B (each 0 to 255) or bright, not 'blue'"},
        {{"--marker-colour", "pick:0,300,0", "--status"}, 1, "not 'pick:0,300,0'"},
        {{"--ignore1", "10,10,0,5"}, 2, "--ignore1 needs an area X,Y,WIDTH,HEIGHT in pixels, not '10,10,0,5'"},
        {{"--ignore2", "10,10,5"}, 2, "--ignore2 needs an area X,Y,WIDTH,HEIGHT in pixels, not '10,10,5'"},
    };
    for (const Case& c : cases) {
        // Names the row by its first two words, enough to tell the rows apart when one fails.
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const Result r = RunMarkora(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");  // the run stops before --status
    }
}

// The help lists the commands the batch runner knows, each with the argument it takes: every
// one listed is accepted (the unknown word after it is what stops the run, before anything runs).
TEST_F(BatchTest, TheHelpListsEveryBatchCommand)
{
    QProcess process;
    // Started directly because RunMarkora would put --batch in front.
    process.start(qEnvironmentVariable("GAIT_BIN_DIR") + QStringLiteral("/markora"), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string help = process.readAllStandardOutput().toStdString();
    for (const char* listed : {"--open1 FILE.avi", "--goto2 N", "--robust", "--threshold N", "--ignore1 X,Y,W,H", "--ignore2 X,Y,W,H",
                               "--marker-colour red|pick:R,G,B|bright", "--track", "--by-label",
                               "--load-labels FILE.sks", "--export DIR", "--calibrate1 X1,Y1,X2,Y2,METRES",
                               "--calibrate2 X1,Y1,X2,Y2,METRES", "--export-csv DIR", "--export-trc FILE.trc",
                               "--export-c3d FILE.c3d", "--status"})
        EXPECT_NE(help.find(std::string("  ") + listed), std::string::npos) << listed << "\n" << help;

    // Cuts out the part between the heading and the next usage line, so option names elsewhere in
    // the help are not taken for batch commands.
    std::istringstream words(help.substr(help.find("commands:"), help.find("markora --help") - help.find("commands:")));
    std::vector<std::string> commandLine;
    for (std::string word; words >> word;)
        if (word != "commands:")
            commandLine.push_back(word);
    // Words that begin with two dashes are commands, and a word without them right after one is
    // its argument. A command followed directly by another takes none.
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        if (!commandLine[i].starts_with("--"))
            continue;
        // Number and area placeholders are replaced by valid values, since those are checked while
        // the command line is read; other arguments go in as printed. The entry "--goto2 N"
        // becomes "--goto2 1 --no-such-command".
        std::vector<std::string> args{commandLine[i]};
        if (i + 1 < commandLine.size() && !commandLine[i + 1].starts_with("--"))
            args.push_back(commandLine[i + 1] == "N" ? "1" : commandLine[i + 1] == "X,Y,W,H" ? "0,0,1,1" : commandLine[i + 1]);
        args.push_back("--no-such-command");
        const Result r = RunMarkora(args);
        EXPECT_EQ(r.exitCode, 2) << commandLine[i];
        // If a listed command were unknown or lacked its argument, the message would name that
        // command instead of the made-up one.
        EXPECT_NE(r.err.find("unknown batch command '--no-such-command'"), std::string::npos) << commandLine[i] << ": " << r.err;
    }
}

// --robust, --threshold, the areas to ignore and --marker-colour change the --segment runs
// after them, never one
// before, and the label file's sidecar records what was used.
TEST_F(BatchTest, RobustAndThresholdApplyToTheSegmentationsThatFollow)
{
    // The options in before stand ahead of --segment and those in after behind it. seedLabels
    // tells whether the saved labels must equal those of the plain run.
    struct Case {
        std::vector<std::string> before, after;
        const char* robust;
        const char* threshold;
        bool seedLabels;
        const char* sidecarLine = "";
    };
    // An option after --segment changes what the sidecar says but not the labels, as the second
    // row shows with robust=1. A threshold, an ignored area or a marker colour brings robust=1
    // with it, and repeated --ignore2 areas add up.
    const Case cases[] = {
        {{}, {}, "0", "auto", true},
        {{}, {"--robust"}, "1", "auto", true},
        {{"--robust"}, {}, "1", "auto", false},
        {{"--threshold", "90"}, {}, "1", "90", false},
        {{"--ignore2", "0,0,20,20", "--ignore2", "50,60,10,10"}, {}, "1", "auto", false, "ignore2=0,0,20,20;50,60,10,10\n"},
        {{}, {"--marker-colour", "bright"}, "1", "auto", true, "marker_colour=bright\n"},
        {{"--marker-colour", "pick:60,205,70"}, {}, "1", "auto", false, "marker_colour=pick:60,205,70\n"},
    };
    // Filled by the first row, which sets no options, so that row has to stay first.
    std::string seedLabels;
    for (const Case& c : cases) {
        const std::string labels = (dir / "walk.sks").string();
        std::vector<std::string> args{"--open1", walk1};
        args.insert(args.end(), c.before.begin(), c.before.end());
        args.push_back("--segment");
        args.insert(args.end(), c.after.begin(), c.after.end());
        args.insert(args.end(), {"--save-labels", labels});
        const Result r = RunMarkora(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The sidecar lies beside the label file, with .detect added to the full name.
        const std::string sidecar = FileText(labels + ".detect");
        EXPECT_NE(sidecar.find(std::string("robust=") + c.robust + "\n"), std::string::npos) << sidecar;
        EXPECT_NE(sidecar.find(std::string("threshold=") + c.threshold + "\n"), std::string::npos) << sidecar;
        EXPECT_NE(sidecar.find(c.sidecarLine), std::string::npos) << sidecar;
        if (seedLabels.empty())
            seedLabels = FileText(labels);
        // Works both ways: where seedLabels is false the labels must differ, which shows that the
        // option really reached the segmentation.
        EXPECT_EQ(FileText(labels) == seedLabels, c.seedLabels) << sidecar;
    }
}

} // namespace
} // namespace markora

namespace markora {
namespace {

TEST_F(BatchTest, CalibratesAndExportsTheLabFilesAndRefusesMetresWithoutCalibration)
{
    const std::string trc = (dir / "walk.trc").string(), c3d = (dir / "walk.c3d").string();
    // Only stream 1 gets a scale here; one open stream without a scale is enough to refuse a file
    // in metres, and none may be left behind.
    const Result refused = RunMarkora({"--open1", walk1, "--open2", walk2, "--segment", "--calibrate1", "0,0,10,0,1",
                                       "--export-trc", trc});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("Stream 2 is not calibrated"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(trc));

    // Two equal points give no length to measure by, a length in metres cannot be negative, and
    // the last one has too few numbers.
    for (const char* bad : {"1,1,1,1,2", "0,0,5,0,-3", "0,0,5"}) {
        const Result r = RunMarkora({"--open1", walk1, "--calibrate1", bad, "--status"});
        EXPECT_EQ(r.exitCode, 1) << bad;
        EXPECT_NE(r.err.find("calibration"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "nothing after the refused command runs";
    }

    // The distance between the two points is divided into the metres: 10 pixels across for 1 m
    // give 0.1 m per pixel. Stream 2 uses a vertical line of 20 pixels, so the scales differ.
    const Result r = RunMarkora({"--open1", walk1, "--open2", walk2, "--segment", "--calibrate1", "0,0,10,0,1",
                                 "--calibrate2", "0,0,0,20,1", "--status", "--export-trc", trc, "--export-c3d", c3d,
                                 "--export-csv", (dir / "csv").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Stream 1, Length: 10 frames, Synchronized: No, Scale: 0.1 m/px"), std::string::npos) << r.out;
    EXPECT_NE(FileText(trc).find("DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits"), std::string::npos);
    // A C3D file carries 0x50 as its second byte. The explicit length keeps the comparison to
    // exactly two bytes.
    EXPECT_EQ(FileText(c3d).substr(0, 2), std::string("\x02\x50", 2));
    // CSV goes into a directory with one file per stream, while the TRC and C3D exports each write
    // the single file named.
    EXPECT_TRUE(std::filesystem::exists(dir / "csv" / "markora1.csv"));
    EXPECT_TRUE(std::filesystem::exists(dir / "csv" / "markora2.csv"));
    // stderr names what was written.
    for (const std::string& written : {trc, c3d, (dir / "csv" / "markora1.csv").string() + " and " + (dir / "csv" / "markora2.csv").string()})
        EXPECT_NE(r.err.find("markora: Written: " + written + "\n"), std::string::npos) << r.err;
}

} // namespace
} // namespace markora
