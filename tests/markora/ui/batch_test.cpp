#include "markora/core/label_sequence_file.h"
#include "recording.h"
#include "support/temp_dir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace markora {
namespace {

struct Result {
    int exitCode = -1;
    std::string out, err;
};

// The program itself, with no display and no platform plugin chosen: a window would abort it.
Result RunMarkora(const std::vector<std::string>& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    QStringList arguments{QStringLiteral("--batch")};
    for (const auto& a : args)
        arguments << QString::fromStdString(a);
    process.start(qEnvironmentVariable("GAIT_BIN_DIR") + QStringLiteral("/markora"), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::WriteRecording(walk1, 10, 64, 48, [](int f, test::Picture& p) { p.Fill(10 + 2 * f, 20, 13 + 2 * f, 23, 0, 0, 255); });
        test::WriteRecording(walk2, 12, 64, 48);
    }
    gait::test::TempDir dir;
    std::string walk1 = (dir / "walk1.avi").string();
    std::string walk2 = (dir / "walk2.avi").string();
};

TEST_F(BatchTest, RunsTheWholeWorkflowInOrderWithoutADisplay)
{
    const std::string labels = (dir / "walk.sks").string();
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

    const std::string track = Slurp(dir / "data_an" / "markora1.skd");
    EXPECT_EQ(track.rfind("25", 0), 0u) << track.substr(0, 40);
    EXPECT_NE(track.find("10 20 0"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "data_an" / "markora2.skd"));
    EXPECT_EQ(Slurp(labels).rfind("SEQ 1", 0), 0u);
}

// A script's new segmentation throws hand labels away without asking.
TEST_F(BatchTest, NeverAsksToSaveLabels)
{
    const std::string labels = (dir / "hand.sks").string();
    std::ofstream(labels, std::ios::binary) << "SEQ 1\r\n25\r\n11\r\n1\r\n\r\nFR 0 LC 1\r\n5 11 21 0 \r\n";
    const Result r = RunMarkora({"--open1", walk1, "--load-labels", labels, "--sort", "--segment", "--status"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Save labels"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Segment stream no. 1? Yes"), std::string::npos) << r.err;
}

TEST_F(BatchTest, TrackLabelsTheJointsOfBothStreamsFromTheirCurrentFrames)
{
    // Stream 1: a leg of five markers walking right; stream 2 has no markers.
    const std::string leg = (dir / "leg.avi").string();
    test::WriteRecording(leg, 12, 160, 120, [](int f, test::Picture& p) {
        const int dx = 2 * f;
        for (const auto& [x, y] : {std::pair{40, 10}, {44, 45}, {40, 80}, {36, 100}, {55, 106}})
            p.Fill(x + dx, y, x + dx + 3, y + 3, 0, 0, 255);
    });
    const std::string labels = (dir / "leg.sks").string();
    const Result r = RunMarkora({"--open1", leg, "--open2", walk2, "--segment", "--goto1", "2", "--track",
                                 "--save-labels", labels});
    EXPECT_EQ(r.exitCode, 1) << r.err;  // stream 2 has nothing to track
    EXPECT_NE(r.err.find("Track stream no. 1? Yes"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Joints cannot be tracked (Stream 2 has no markers"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "Stream 1: 11 frames tracked, no joint gaps\n");
    EXPECT_FALSE(std::filesystem::exists(labels)) << "the commands after the failing one do not run";

    const Result one = RunMarkora({"--open1", leg, "--segment", "--goto1", "2", "--track", "--save-labels", labels});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    std::vector<CMarkerList> lists(13);
    ASSERT_TRUE(ReadSequence(Slurp(labels), labels, {&lists, nullptr}));
    // Frames 0 and 1 stay unlabelled; from frame 2 on hip to toes, top to bottom.
    for (std::size_t f = 0; f < lists.size(); ++f) {
        std::vector<int> found;
        for (const CMarker& m : lists[f])
            found.push_back(m.label);
        const std::vector<int> joints = {PELVIS, FEMUR, LOWER_LEG, FOOT, TOE};
        EXPECT_EQ(found, f < 2 ? std::vector<int>(5, NOT_ASSIGNED) : joints) << "frame " << f;
    }
}

TEST_F(BatchTest, BadCommandLinesAndFailingCommandsEndWithAMessageAndAnExitStatus)
{
    const std::string garbage = (dir / "garbage.sks").string();
    std::ofstream(garbage) << "HELLO 1 2 3";
    const std::string missing = (dir / "missing.avi").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string told;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const Result r = RunMarkora(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");  // the run stops before --status
    }
}

// --robust and --threshold change the --segment runs after them, never one before, and the
// label file's sidecar records what was used.
TEST_F(BatchTest, RobustAndThresholdApplyToTheSegmentationsThatFollow)
{
    struct Case {
        std::vector<std::string> before, after;
        const char* robust;
        const char* threshold;
        bool seedLabels;
    };
    const Case cases[] = {
        {{}, {}, "0", "auto", true},
        {{}, {"--robust"}, "1", "auto", true},
        {{"--robust"}, {}, "1", "auto", false},
        {{"--threshold", "90"}, {}, "1", "90", false},
    };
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
        const std::string sidecar = Slurp(labels + ".detect");
        EXPECT_NE(sidecar.find(std::string("robust=") + c.robust + "\n"), std::string::npos) << sidecar;
        EXPECT_NE(sidecar.find(std::string("threshold=") + c.threshold + "\n"), std::string::npos) << sidecar;
        if (seedLabels.empty())
            seedLabels = Slurp(labels);
        EXPECT_EQ(Slurp(labels) == seedLabels, c.seedLabels) << sidecar;
    }
}

} // namespace
} // namespace markora
