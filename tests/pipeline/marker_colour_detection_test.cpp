// Robust detection of green stickers and retro-reflective markers on the walkway, held to the
// walk's truth through H.264, the room's red light and red extinguisher in the picture.
#include "markora/model/detection_settings.h"
#include "markora/model/marker_colour.h"
#include "markora/model/robust_segmentation.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "tools/walkgen/walk_pair.h"
#include "walk_pair_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class MarkerColourDetectionTest : public gait::test::WalkPairTest<MarkerColourDetectionTest> {
public:
    static void WriteRecordings(const std::filesystem::path& folder)
    {
        for (const walkgen::MarkerColour colour : {walkgen::MarkerColour::Red, walkgen::MarkerColour::Green,
                                                   walkgen::MarkerColour::Bright})
            walkgen::WriteWalkPair(folder / Name(colour), Settings(colour), walkgen::Encoding::H264);
    }

protected:
    static markora::DetectionSettings Robust(const markora::MarkerColour& colour)
    {
        markora::DetectionSettings detection;
        detection.robust = true;
        detection.colour = colour;
        return detection;
    }

    static std::string Name(walkgen::MarkerColour colour) { return std::to_string(static_cast<int>(colour)); }

    // The middle of a pass, sharp (blur is another matter), as a phone films it.
    static walkgen::WalkSettings Settings(walkgen::MarkerColour colour)
    {
        walkgen::WalkSettings settings;
        settings.scene = walkgen::Scene::Walkway;
        settings.width = 960;
        settings.height = 540;
        settings.amplitude = walkgen::kFullAmplitude;
        settings.markerColour = colour;
        settings.shutter = 0;
        settings.h264Crf = 26;
        settings.frames = 60;
        settings.flashRealFrame = 55;
        return settings;
    }

    struct Match {
        int seen = 0;
        int found = 0;  // seen markers with a found one within the reach
        int extra = 0;  // found markers near no marker of either leg
    };
    Match Compare(walkgen::MarkerColour colour, const markora::DetectionSettings& detection, int camera)
    {
        EXPECT_TRUE(static_cast<bool>(pair.OpenStream(camera, walkgen::RecordingPath(Folder() / Name(colour), camera))));
        markora::CVideoStream& stream = pair.Stream(camera);
        SegmentAll(stream, camera, detection);
        const walkgen::WalkScene scene(Settings(colour), camera);
        Match match;
        for (int f = 0; f < Settings(colour).frames; ++f) {
            const markora::CMarkerList& list = stream.markerLists().at(static_cast<std::size_t>(f));
            const walkgen::FrameTruth truth = scene.Truth(f);
            for (int m = 0; m < walkgen::kMarkerCount; ++m) {
                if (!truth.seen[m])
                    continue;
                ++match.seen;
                bool near = false;
                for (const markora::CMarker& found : list)
                    near = near || std::hypot(found.x - truth.markers[m].x, found.y - truth.markers[m].y) <= 2;
                match.found += near ? 1 : 0;
            }
            for (const markora::CMarker& found : list) {
                bool onALeg = std::hypot(found.x - truth.farHeel.x, found.y - truth.farHeel.y) <= 6;
                for (const walkgen::PixelPoint& t : truth.markers)
                    onALeg = onALeg || std::hypot(found.x - t.x, found.y - t.y) <= 6;
                match.extra += onALeg ? 0 : 1;
            }
        }
        return match;
    }
};

// Each colour's rule finds the markers of its colour, and neither the red light nor the
// extinguisher; the red rule finds no green sticker.
TEST_F(MarkerColourDetectionTest, EachColourFindsItsMarkersAndNotTheRedLookAlikes)
{
    const struct {
        walkgen::MarkerColour walk;
        markora::MarkerColour rule;
    } cases[] = {{walkgen::MarkerColour::Green, markora::MarkerColour::Picked(60, 205, 70)},
                 {walkgen::MarkerColour::Bright, markora::MarkerColour{markora::MarkerColour::Kind::Bright}}};
    for (const auto& c : cases)
        for (int camera = 1; camera <= 2; ++camera) {
            const std::string what = "walk " + Name(c.walk) + " camera " + std::to_string(camera);
            const Match match = Compare(c.walk, Robust(c.rule), camera);
            EXPECT_GT(match.seen, 120) << what;
            EXPECT_GE(match.found, match.seen * 97 / 100) << what;
            EXPECT_EQ(match.extra, 0) << what;
        }
    const Match redRule = Compare(walkgen::MarkerColour::Green, Robust({}), 1);
    EXPECT_EQ(redRule.found, 0);
}

// A colour picked off a marker of the picture finds the markers as the given one does.
TEST_F(MarkerColourDetectionTest, AColourPickedOffAMarkerFindsTheMarkers)
{
    ASSERT_TRUE(static_cast<bool>(pair.OpenStream(1, walkgen::RecordingPath(Folder() / Name(walkgen::MarkerColour::Green), 1))));
    const walkgen::WalkScene scene(Settings(walkgen::MarkerColour::Green), 1);
    const int frame = 40;
    const walkgen::PixelPoint knee = scene.Truth(frame).markers[walkgen::kKneeMarker];
    pair.Stream(1).GoTo(frame);
    const std::optional<markora::MarkerColour> picked =
        markora::ColourAtMarker(markora::ViewOf(pair.Stream(1).panel(0).image), static_cast<int>(std::lround(knee.x)),
                                static_cast<int>(std::lround(knee.y)));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->kind, markora::MarkerColour::Kind::Picked);
    EXPECT_GT(picked->green, picked->red + 60);
    const Match match = Compare(walkgen::MarkerColour::Green, Robust(*picked), 1);
    EXPECT_GE(match.found, match.seen * 97 / 100);
    EXPECT_EQ(match.extra, 0);
}

} // namespace
