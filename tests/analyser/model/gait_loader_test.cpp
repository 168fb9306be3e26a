/*
 * Builds joint-track text in memory, writes it to a temporary directory, loads it through
 * LoadGaitFile and inspects the records that come out. Walk supplies the marker positions,
 * FormatJointTrack turns them into text, and the fixture's Write and Load carry the path on. A
 * successful load appends one record to the upper list and one to the lower. Both lists belong to
 * the fixture, so they grow across the loads of one test and start empty in the next.
 */
#include "analyser/model/gait_loader.h"
#include "analyser/model/range_union.h"

#include "jointtrack/writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using analyser::GaitRecord;
using analyser::GraphPanel;
using common::StatusCode;

struct Marker {
    int x, y;
};

// A side view of one leg walking right as Markora writes it: five markers a frame.
std::vector<std::vector<Marker>> Walk(int frames)
{
    std::vector<std::vector<Marker>> walk;
    // The slopes differ so that markers can be told apart: marker 1 rises one pixel a frame, from
    // 262 to 259 at frame 3, while markers 0, 2 and 3 keep their height. Toes move two pixels a
    // frame sideways, the others one.
    for (int f = 0; f < frames; ++f)
        walk.push_back({{300 + f, 140}, {318 + f, 262 - f}, {322 + f, 371}, {301 + f, 389}, {352 + 2 * f, 392 - f}});
    return walk;
}

class LoadGaitFile : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const auto path = dir / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. Binary mode keeps the "\r\n" line ends as they are on every
        // platform.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    analyser::LoadResult Load(const std::string& path)
    {
        return analyser::LoadGaitFile(path, upper, lower, upperRecords, lowerRecords);
    }

    gait::test::TempDir dir;
    // Records keep a pointer to their panel, so the panels are declared before the lists and are
    // destroyed after them.
    GraphPanel upper = GraphPanel::Upper(), lower = GraphPanel::Lower();
    std::vector<GaitRecord> upperRecords, lowerRecords;
};

TEST_F(LoadGaitFile, SplitsAMarkoraFileIntoItsProfileAndTopRecords)
{
    const std::string path = Write("markora1.skd", jointtrack::FormatJointTrack(Walk(4)));
    const auto result = Load(path);
    // Stops the test here if nothing was added, since the code below indexes the lists.
    ASSERT_TRUE(result.added);
    EXPECT_TRUE(result.status.ok()) << result.status.message;
    ASSERT_EQ(upperRecords.size(), 1u);
    ASSERT_EQ(lowerRecords.size(), 1u);
    const GaitRecord& y = upperRecords[0];
    const GaitRecord& z = lowerRecords[0];
    EXPECT_EQ(y.Graph(), &upper);
    EXPECT_EQ(z.Graph(), &lower);
    EXPECT_EQ(y.name(), path);
    EXPECT_EQ(z.name(), path);
    EXPECT_EQ(y.FramesPerSecond(), 25);
    ASSERT_EQ(z.FrameCount(), 4u);
    // The upper record holds the markers' heights: 262 - 3 = 259 for marker 1 at frame 3.
    EXPECT_EQ(y.JointSample(1, 3), 259);
    EXPECT_EQ(y.JointSample(6, 3), 259) << "the second half repeats the first";
    // A velocity needs two neighbouring frames, so four frames give three samples on each of the
    // four curves. In the top record they are all zero.
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(y.UrSampleCount(k), 3u);
        ASSERT_EQ(z.UrSampleCount(k), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(z.UrSample(k, i), 0.0);
    }
    EXPECT_NE(y.UrSample(0, 0), 0.0);
    // Curves 2 and 3 repeat curves 0 and 1, as slots 5 to 9 repeat slots 0 to 4: the one leg in
    // the file fills both sides.
    EXPECT_EQ(y.UrSample(0, 1), y.UrSample(2, 1));
    EXPECT_EQ(y.UrSample(1, 2), y.UrSample(3, 2));
}

TEST_F(LoadGaitFile, GivesEmptyRecordsForNoFramesAndNoVelocitiesForOne)
{
    // No frames is still a valid file: it adds a pair of records that hold no samples.
    ASSERT_TRUE(Load(Write("empty.skd", jointtrack::FormatJointTrack(Walk(0)))).added);
    ASSERT_TRUE(Load(Write("one.skd", jointtrack::FormatJointTrack(Walk(1)))).added);
    ASSERT_EQ(lowerRecords.size(), 2u);
    EXPECT_EQ(lowerRecords[0].FrameCount(), 0u);
    EXPECT_EQ(upperRecords[1].JointSampleCount(0), 1u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(upperRecords[1].UrSampleCount(k), 0u);
    // The ranges are unified over a list whose first record is empty. The single frame of the
    // other lies at time 0, so the latest time is 0 as well.
    analyser::UnifyRanges(lowerRecords);
    EXPECT_EQ(lowerRecords[1].GetRange(analyser::kTimeMax), 0);
}

TEST_F(LoadGaitFile, LoadsTheSameFileTwiceAsTwoGaits)
{
    const std::string path = Write("walk.skd", jointtrack::FormatJointTrack(Walk(3)));
    Load(path);
    Load(path);
    ASSERT_EQ(upperRecords.size(), 2u);
    EXPECT_EQ(upperRecords[0].name(), upperRecords[1].name());
    EXPECT_EQ(upperRecords[0].JointSample(4, 2), upperRecords[1].JointSample(4, 2));
    // If the two loads shared their ranges, 123 would show up in the second record too.
    upperRecords[0].SetRange(0, 123);
    EXPECT_NE(upperRecords[1].GetRange(0), 123);
}

struct RefusedCase {
    const char* name;
    std::string text;  // empty: no such file
    const char* reason;
};

TEST_F(LoadGaitFile, RefusesBadFilesWithoutTouchingTheLists)
{
    // One good load first, so that a refusal which cleared the lists would be noticed as well as
    // one which added to them.
    Load(Write("good.skd", jointtrack::FormatJointTrack(Walk(2))));
    const RefusedCase cases[] = {
        {"missing.skd", "", "cannot open"},
        {"header.skd", "25\r\nmany\r\n1\r\n", "frame count"},
        {"rate0.skd", "0 1 1 " + std::string(60, ' '), "frame rate 0"},
        {"negative.skd", "-25 0 1", "frame rate -25"},
    };
    for (const RefusedCase& c : cases) {
        const std::string path = c.text.empty() ? (dir / c.name).string() : Write(c.name, c.text);
        const auto result = Load(path);
        EXPECT_FALSE(result.added) << c.name;
        EXPECT_FALSE(result.status.ok()) << c.name;
        // The message has to name both the file and the reason, since one status is all the caller
        // gets.
        EXPECT_NE(result.status.message.find(path), std::string::npos) << result.status.message;
        EXPECT_NE(result.status.message.find(c.reason), std::string::npos) << result.status.message;
    }
    EXPECT_EQ(upperRecords.size(), 1u);
    EXPECT_EQ(lowerRecords.size(), 1u);
}

// A joint-track file named as a lab file, which the lab readers do not take for theirs, is read
// as the joint-track file it is.
TEST_F(LoadGaitFile, AJointTrackFileNamedAsALabFileLoadsAsOne)
{
    const std::string text = jointtrack::FormatJointTrack(Walk(4));
    ASSERT_TRUE(Load(Write("walk.skd", text)).added);
    for (const char* name : {"walk.csv", "walk.trc", "walk.C3D"}) {
        SCOPED_TRACE(name);
        const auto result = Load(Write(name, text));
        ASSERT_TRUE(result.added) << result.status.message;
        EXPECT_TRUE(result.status.ok()) << result.status.message;
        // Taken anew after each load, because a growing vector may move its records. Index 0
        // remains the .skd load that the others are compared with.
        const GaitRecord& y = upperRecords.back();
        ASSERT_EQ(y.FrameCount(), 4u);
        for (int slot = 0; slot < 10; ++slot)
            for (std::size_t f = 0; f < 4; ++f)
                EXPECT_EQ(y.JointSample(slot, f), upperRecords[0].JointSample(slot, f));
        EXPECT_EQ(y.UrSample(0, 1), upperRecords[0].UrSample(0, 1));
    }
}

TEST_F(LoadGaitFile, KeepsTheCompleteFramesOfADamagedBody)
{
    std::string text = jointtrack::FormatJointTrack(Walk(3));
    // Raises the announced frame count from 3 to 5 and leaves the three frames of the body alone.
    // The line ends in the search text keep it from matching a 3 inside another number.
    text.replace(text.find("\r\n3\r\n"), 5, "\r\n5\r\n");
    const auto result = Load(Write("short.skd", text));
    // A load can add records and still report a problem, so callers must look at both added and
    // status.
    ASSERT_TRUE(result.added);
    EXPECT_EQ(result.status.code, StatusCode::ShortBody);
    EXPECT_NE(result.status.message.find("3 of 5 frames"), std::string::npos) << result.status.message;
    EXPECT_EQ(upperRecords[0].FrameCount(), 3u);
    EXPECT_EQ(lowerRecords[0].UrSampleCount(0), 2u);
}

} // namespace
