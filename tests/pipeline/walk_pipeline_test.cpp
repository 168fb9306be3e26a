// The whole pipeline on a short generated walk, held to the walk's truth: Markora segments,
// synchronises and exports, Analyser derives the ankle's angular velocity, Skelvio builds an
// animation that plays.
#include "analyser/model/gait_loader.h"
#include "analyser/model/graph_panel.h"
#include "jointtrack/analyser_reader.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "skelvio/model/animation.h"
#include "skelvio/model/skeleton.h"
#include "support/test_paths.h"
#include "tools/walkgen/walk_accuracy.h"
#include "tools/walkgen/walk_pair.h"
#include "walk_pair_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using walkgen::PixelPoint;

// Passes itself to the base template, so the suite gets its own recordings folder and the base can
// call WriteRecordings once before the first test. WriteRecordings must be public for that call.
// The folder lives until the last test has ended, while the stream pair is new for each test.
class WalkPipelineTest : public gait::test::WalkPairTest<WalkPipelineTest> {
public:
    // The exact pictures (raw BGR24) for the flow, and the sample's own codec (MJPEG 4:4:4),
    // whose compression must not move a marker's reddest pixel off its centre either.
    static void WriteRecordings(const std::filesystem::path& folder)
    {
        walkgen::WriteWalkPair(folder, Settings(), aviwriter::Codec::RawBgr24);
        walkgen::WriteWalkPair(folder / "mjpeg", Settings(), aviwriter::Codec::Mjpeg);
    }

protected:
    // The writer and the checks both build from these settings, so the truth a test computes
    // belongs to the recordings it reads. The flash at real frame 30 falls on frame 30 of stream 1
    // and, 7 frames less, on frame 23 of stream 2.
    static walkgen::WalkSettings Settings()
    {
        walkgen::WalkSettings settings;
        settings.frames = 60;
        settings.flashRealFrame = 30;
        settings.offsetFrames = 7;
        return settings;
    }

    // May run twice on one pair, as the marker test does: the second call opens other recordings
    // over the streams already segmented, and the prompt answers Yes to whatever the pair asks.
    void OpenAndSegmentBoth(const std::filesystem::path& folder = Folder())
    {
        for (int n = 1; n <= 2; ++n) {
            ASSERT_TRUE(static_cast<bool>(pair.OpenStream(n, walkgen::RecordingPath(folder, n))));
            SegmentAll(pair.Stream(n));
        }
    }

    // Turns the marker lists into the shape CompareMarkers takes, one inner vector a frame. A
    // frame without markers keeps an empty vector, so the indices stay equal to the stream's frame
    // numbers.
    static std::vector<std::vector<PixelPoint>> FoundMarkers(const markora::CVideoStream& stream, int frames)
    {
        std::vector<std::vector<PixelPoint>> found(frames);
        for (int f = 0; f < frames; ++f) {
            const markora::CMarkerList& list = stream.markerLists().at(f);
            for (std::size_t m = 0; m < list.size(); ++m)
                found[f].push_back({static_cast<double>(list[m].x), static_cast<double>(list[m].y)});
        }
        return found;
    }
};

TEST_F(WalkPipelineTest, SegmentationFindsTheFiveMarkersInEveryFrameWithinAPixel)
{
    for (const std::filesystem::path& folder : {Folder(), Folder() / "mjpeg"}) {
        OpenAndSegmentBoth(folder);
        for (int n = 1; n <= 2; ++n) {
            const walkgen::WalkScene scene(Settings(), n);
            const walkgen::MarkerAccuracy accuracy =
                walkgen::CompareMarkers(scene, FoundMarkers(pair.Stream(n), Settings().frames));
            // Compared exactly, since one failing frame must fail the test; worstFrame in the
            // message tells where to look.
            EXPECT_EQ(accuracy.fiveMarkerShare, 1.0) << folder << " stream " << n << ", frame " << accuracy.worstFrame;
            EXPECT_LE(accuracy.maxError, 1.0) << folder << " stream " << n << ", frame " << accuracy.worstFrame;
        }
    }
}

TEST_F(WalkPipelineTest, FindSamplesPutsBothStreamsOnTheFlashSoLockedFramesShowOneMoment)
{
    OpenAndSegmentBoth();
    ASSERT_TRUE(pair.FindSamples());
    const walkgen::WalkSettings settings = Settings();
    EXPECT_EQ(pair.Stream(1).current(), settings.flashRealFrame);
    EXPECT_EQ(pair.Stream(2).current(), settings.flashRealFrame - settings.offsetFrames);

    pair.Lock();
    ASSERT_TRUE(pair.IsLocked());
    const walkgen::WalkScene one(settings, 1), two(settings, 2);
    EXPECT_EQ(pair.Stream(1).length(), pair.Stream(2).length());
    // Truth takes a stream's own frame number, so each side adds its own start; equal k must then
    // mean the same real frame.
    for (int k = 0; k < pair.Stream(1).length(); ++k)
        EXPECT_EQ(one.Truth(pair.Stream(1).start() + k).realFrame, two.Truth(pair.Stream(2).start() + k).realFrame);
    // Only stream 1 gets the command; the lock has to carry stream 2 along.
    pair.NextCommand(1);
    EXPECT_EQ(pair.Stream(1).RelativePosition(), 1);
    EXPECT_EQ(pair.Stream(2).RelativePosition(), 1);
}

TEST_F(WalkPipelineTest, ExportedFilesFeedAnalyserAndSkelvio)
{
    OpenAndSegmentBoth();
    ASSERT_TRUE(pair.FindSamples());
    pair.Lock();
    // Read after Lock, when both streams have the same length, so one length serves both files.
    const int start1 = pair.Stream(1).start(), length = pair.Stream(1).length();
    // A prefix, not a file name: the stream number and the extension follow, giving markora1.skd
    // and markora2.skd.
    const std::filesystem::path base = Folder() / "data_an" / "markora";
    ASSERT_TRUE(static_cast<bool>(pair.SaveFile(base, 1)));

    // Both files begin at the synchronisation point, five markers a frame, written twice.
    for (int n = 1; n <= 2; ++n) {
        const auto outcome = jointtrack::ReadAnalyserJointTrack(base.string() + std::to_string(n) + ".skd");
        ASSERT_TRUE(outcome.value) << outcome.status.message;
        EXPECT_TRUE(outcome.status.ok()) << outcome.status.message;
        // The file holds one frame more than length; the loop below compares the first length
        // frames.
        ASSERT_EQ(outcome.value->FramesRead(), static_cast<std::size_t>(length + 1));
        const walkgen::WalkScene scene(Settings(), n);
        const int start = pair.Stream(n).start();
        for (int f = 0; f < length; ++f) {
            const auto truth = scene.Truth(start + f).markers;
            for (int j = 0; j < 5; ++j) {
                EXPECT_LE(std::hypot(outcome.value->Joint(f, j).x - truth[j].x, outcome.value->Joint(f, j).y - truth[j].y), 1.0);
                // Joints 5 to 9 are the second copy of joints 0 to 4.
                EXPECT_EQ(outcome.value->Joint(f, j).x, outcome.value->Joint(f, j + 5).x);
            }
        }
    }

    // Analyser's left knee–ankle–toes angular velocity follows the true one.
    const analyser::GraphPanel upper = analyser::GraphPanel::Upper(), lower = analyser::GraphPanel::Lower();
    std::vector<analyser::GaitRecord> upperRecords, lowerRecords;
    ASSERT_TRUE(analyser::LoadGaitFile(base.string() + "1.skd", upper, lower, upperRecords, lowerRecords).added);
    std::vector<double> measured;
    // A velocity spans two neighbouring frames, so the last sample is at length - 2.
    for (int k = 0; k + 1 < length; ++k)
        measured.push_back(upperRecords[0].UrSample(0, k));
    // Begins at start1 because frame 0 of the exported file is that frame of the recording. Half a
    // degree a frame at 25 frames a second is 12.5 degrees a second, well under the limit of 30.
    const std::vector<double> truth = walkgen::TrueKneeAnkleToesVelocity(walkgen::WalkScene(Settings(), 1), start1, length, 25);
    // Whole-pixel markers about 60 px apart make the angle exact to about half a degree a
    // frame, 25 frames a second.
    EXPECT_LT(walkgen::RmsDifference(measured, truth), 30.0);

    // Skelvio: one keyframe per exported frame, and playing it keeps every bone finite.
    skelvio::CAnimation animation;
    ASSERT_TRUE(animation.LoadJointTracks(base.string() + "1.skd").ok());
    EXPECT_EQ(animation.keyframes.size(), static_cast<std::size_t>(length + 1));
    std::unique_ptr<skelvio::CBone> root;
    ASSERT_TRUE(skelvio::BuildSkeleton(gait::test::BinDir(), root).ok());
    animation.Play();
    // One tick a keyframe plays the single pass to its end.
    for (std::size_t t = 0; t < animation.keyframes.size(); ++t)
        animation.Tick(*root);
    // The assertion returns from the lambda only, so the other bones are still visited after a
    // failure.
    skelvio::VisitModelMatrices(*root, skelvio::Matrix4{}, [](const skelvio::CBone& bone, const skelvio::Matrix4& m) {
        for (float v : m.elements())
            ASSERT_TRUE(std::isfinite(v)) << "bone " << bone.id;
    });
}

} // namespace
