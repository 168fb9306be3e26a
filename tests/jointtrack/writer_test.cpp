/*
 * Checks the joint track writer against exact bytes and through the analyser reader, and then what
 * it leaves on disk. Formatting and writing must give the same text. In it each frame's markers
 * appear twice, on two lines, and an empty line closes the frame.
 */
#include "jointtrack/analyser_reader.h"
#include "jointtrack/writer.h"

#include "support/temp_dir.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The writer accepts frames of this local type; it has no z, and the text gets a 0 in that place.
struct Marker {
    int x, y;
};
using Frames = std::vector<std::vector<Marker>>;

using gait::test::FileText;

TEST(JointTrackWriter, WritesMarkorasLayoutByteForByte)
{
    // Frames 2 to 119 stay without markers, yet each must still take its three line ends, or the
    // frames after it would shift.
    Frames frames(120);
    frames[0] = {{312, 140}, {318, 262}, {322, 371}, {301, 389}, {352, 392}};
    frames[1] = {{7, -3}};
    // Each number is followed by a space, the last one too, so a space stands before the line end.
    const std::string line5 = "312 140 0 318 262 0 322 371 0 301 389 0 352 392 0 ";
    const std::string expectedStart = "25\r\n120\r\n1\r\n\r\n" + line5 + "\r\n" + line5 + "\r\n\r\n"
                                    + "7 -3 0 \r\n7 -3 0 \r\n\r\n";
    std::string emptyFrames;
    for (int f = 2; f < 120; ++f)
        emptyFrames += "\r\n\r\n\r\n";  // a frame without markers: two empty lines and the closing one

    EXPECT_EQ(jointtrack::FormatJointTrack(frames), expectedStart + emptyFrames);
    EXPECT_EQ(jointtrack::FormatJointTrack(Frames{}), "25\r\n0\r\n1\r\n\r\n");
}

TEST(JointTrackWriter, FileRoundTripsThroughTheAnalyserReader)
{
    gait::test::TempDir dir;
    const Frames frames = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}, {{11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20}}};
    const auto path = dir / "markora1.skd";
    ASSERT_TRUE(jointtrack::WriteJointTrackFile(path, frames).ok());
    EXPECT_EQ(FileText(path), jointtrack::FormatJointTrack(frames));

    const auto outcome = jointtrack::ReadAnalyserJointTrack(path);
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.message;
    ASSERT_EQ(outcome.value->FramesRead(), 2u);
    for (std::size_t f = 0; f < 2; ++f)
        for (std::size_t slot = 0; slot < 10; ++slot) {
            // Ten slots are read from five markers: slot 7 of frame 1 is marker 2, so x is 15.
            const auto& joint = outcome.value->Joint(f, slot);
            EXPECT_EQ(joint.x, frames[f][slot % 5].x);  // the second half repeats the first
            EXPECT_EQ(joint.y, frames[f][slot % 5].y);
            EXPECT_EQ(joint.z, 0.0);
        }
}

TEST(JointTrackWriter, ReplacesAnOldFileAndFailsCleanlyWhereItCannotWrite)
{
    gait::test::TempDir dir;
    const auto path = dir / "track.skd";
    ASSERT_TRUE(jointtrack::WriteJointTrackFile(path, Frames(3)).ok());
    // The second track is shorter than the first, so leftovers of the old file would show in the
    // comparison below.
    ASSERT_TRUE(jointtrack::WriteJointTrackFile(path, Frames(1)).ok());
    // The header ends with an empty line, then the one empty frame adds three line ends.
    EXPECT_EQ(FileText(path), "25\r\n1\r\n1\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";

    // The folder data_an does not exist, and the writer must report that with the full path
    // instead of creating it.
    const auto missing = dir / "data_an" / "markora1.skd";
    const auto status = jointtrack::WriteJointTrackFile(missing, Frames(1));
    EXPECT_EQ(status.code, common::StatusCode::CannotWrite);
    EXPECT_NE(status.message.find(missing.string()), std::string::npos) << status.message;
}

} // namespace
