// Robust detection on the lab-like walk, held to the walk's truth, raw and as a phone films it.
#include "markora/model/automatic_threshold.h"
#include "markora/model/detection_settings.h"
#include "markora/model/key_value_file.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "tools/walkgen/walk_pair.h"
#include "walk_pair_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

class RobustDetectionTest : public gait::test::WalkPairTest<RobustDetectionTest> {
public:
    static void WriteRecordings(const std::filesystem::path& folder)
    {
        walkgen::WriteWalkPair(folder / "raw", Settings(), walkgen::Encoding::Raw);
        walkgen::WriteWalkPair(folder / "h264", Settings(), walkgen::Encoding::H264);
    }

protected:
    static walkgen::WalkSettings Settings()
    {
        walkgen::WalkSettings settings;
        settings.scene = walkgen::Scene::Lab;
        settings.amplitude = walkgen::kFullAmplitude;
        settings.frames = 40;
        settings.flashRealFrame = 30;
        return settings;
    }

    markora::CVideoStream& Open(const char* encoding, int camera)
    {
        EXPECT_TRUE(static_cast<bool>(pair.OpenStream(camera, walkgen::RecordingPath(Folder() / encoding, camera))));
        return pair.Stream(camera);
    }

    // Frames where every true marker has a found one within `reach` pixels, and the found
    // markers that match no true one.
    struct Match {
        int framesWithAllFive = 0;
        int extraMarkers = 0;
    };
    static Match Compare(const markora::CVideoStream& stream, int camera, double reach)
    {
        const walkgen::WalkScene scene(Settings(), camera);
        Match match;
        for (int f = 0; f < Settings().frames; ++f) {
            const markora::CMarkerList& list = stream.markerLists().at(static_cast<std::size_t>(f));
            const walkgen::FrameTruth truth = scene.Truth(f);
            int found = 0;
            for (const walkgen::PixelPoint& t : truth.markers) {
                bool near = false;
                for (const markora::CMarker& m : list)
                    near = near || std::hypot(m.x - t.x, m.y - t.y) <= reach;
                found += near ? 1 : 0;
            }
            match.framesWithAllFive += found == walkgen::kMarkerCount ? 1 : 0;
            match.extraMarkers += std::max(0, static_cast<int>(list.size()) - walkgen::kMarkerCount);
        }
        return match;
    }
};

// With the wall, the floor and the legs redder than green, the seed rule sees one blob; the
// red-excess rule with its automatic threshold finds each marker within a pixel and a half,
// in every frame, with no junk, raw and through H.264 4:2:0.
TEST_F(RobustDetectionTest, FindsEveryMarkerOfTheLabSceneWithTheAutomaticThreshold)
{
    markora::DetectionSettings robust;
    robust.robust = true;
    for (const char* encoding : {"raw", "h264"})
        for (int camera = 1; camera <= 2; ++camera) {
            markora::CVideoStream& stream = Open(encoding, camera);
            SegmentAll(stream);
            EXPECT_EQ(Compare(stream, camera, 3).framesWithAllFive, 0) << encoding << " camera " << camera;

            const int threshold = AutomaticThreshold(stream, std::nullopt);
            EXPECT_GT(threshold, 87) << "above the reddest skin";
            EXPECT_LT(threshold, 138) << "below every marker's core";
            SegmentAll(stream, 1, robust);
            const Match match = Compare(stream, camera, 1.5);
            EXPECT_EQ(match.framesWithAllFive, Settings().frames) << encoding << " camera " << camera;
            EXPECT_EQ(match.extraMarkers, 0) << encoding << " camera " << camera;
        }
}

// A threshold by hand is used as given, and a region keeps markers outside it out.
TEST_F(RobustDetectionTest, HandThresholdAndRegionAreUsedAsGiven)
{
    markora::CVideoStream& stream = Open("raw", 1);
    markora::DetectionSettings settings;
    settings.robust = true;
    settings.threshold = 255;
    SegmentAll(stream, 1, settings);
    for (const markora::CMarkerList& list : stream.markerLists())
        EXPECT_TRUE(list.empty());

    // The lower half of the picture: knee, ankle, heel and toes, never the hip.
    settings.threshold = 110;
    settings.roi = markora::PixelRect{0, 240, 640, 240};
    SegmentAll(stream, 1, settings);
    const walkgen::WalkScene scene(Settings(), 1);
    for (int f = 0; f < Settings().frames; ++f) {
        const markora::CMarkerList& list = stream.markerLists().at(static_cast<std::size_t>(f));
        int below = 0;
        for (const walkgen::PixelPoint& t : scene.Truth(f).markers)
            below += t.y >= 240 ? 1 : 0;
        EXPECT_EQ(static_cast<int>(list.size()), below) << "frame " << f;
        for (const markora::CMarker& m : list)
            EXPECT_GE(m.y, 240);
    }
}

// Off, Segmentation is the seed rule: the same lists as before, whatever else is set.
TEST_F(RobustDetectionTest, OffIsTheSeedRule)
{
    markora::CVideoStream& stream = Open("h264", 2);
    SegmentAll(stream);
    const std::vector<markora::CMarkerList> seed = stream.markerLists();
    markora::DetectionSettings off;
    off.threshold = 100;
    off.roi = markora::PixelRect{0, 0, 10, 10};
    SegmentAll(stream, 1, off);
    EXPECT_EQ(stream.markerLists(), seed);
}

// The settings go beside the saved label file and come back with it.
TEST_F(RobustDetectionTest, LabelFileCarriesTheSettingsInItsSidecar)
{
    Open("raw", 1);
    pair.Detection().robust = true;
    pair.Detection().threshold = 101;
    const std::filesystem::path labels = Folder() / "walk.sks";
    ASSERT_TRUE(static_cast<bool>(pair.SaveFile(labels, 2)));
    markora::KeyValues values;
    ASSERT_TRUE(static_cast<bool>(markora::ReadKeyValueFile(markora::SidecarPath(labels), values)));
    EXPECT_EQ(values.at("threshold"), "101");

    pair.Detection() = {};
    ASSERT_TRUE(static_cast<bool>(pair.LoadSequenceFile(labels)));
    EXPECT_TRUE(pair.Detection().robust);
    EXPECT_EQ(pair.Detection().threshold, 101);

    // A damaged sidecar: the labels load, the message names the sidecar, the settings stay.
    std::ofstream(markora::SidecarPath(labels)) << "robust=1\nthreshold=0\n";
    pair.Detection() = {};
    EXPECT_FALSE(static_cast<bool>(pair.LoadSequenceFile(labels)));
    EXPECT_EQ(pair.Detection(), markora::DetectionSettings{});
    ASSERT_FALSE(prompt.Log().empty());
    EXPECT_EQ(prompt.Log().back().text, "File format error");
    EXPECT_NE(prompt.Log().back().detail.find("walk.sks.detect"), std::string::npos) << prompt.Log().back().detail;
}

} // namespace
