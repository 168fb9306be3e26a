// Segmentation and joint tracking on generated recordings, held to the walk's truth: the share
// of frames whose five joints, found by their labels, lie within 3 pixels of the truth.
#include "markora/model/avi_frame_source.h"
#include "markora/model/detection_settings.h"
#include "markora/model/joint_labels.h"
#include "markora/model/joint_tracking.h"
#include "markora/model/memory_window.h"
#include "support/scripted_prompt.h"
#include "markora/model/stream_pair.h"
#include "markora/model/stream_segmentation.h"
#include "markora/model/video_stream.h"
#include "support/temp_dir.h"
#include "tools/walkgen/walk_accuracy.h"
#include "tools/walkgen/walk_pair.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// One test case: the walk to generate, how its video is encoded and which detection rule reads it.
// The name appears in messages and, reduced to letters and digits, in the test's name.
struct Recording {
    std::string name;
    walkgen::WalkSettings settings;
    walkgen::Encoding encoding;
    bool robust = false;  // robust detection, else the seed rule
};

// A few gait cycles.
walkgen::WalkSettings Frames(walkgen::WalkSettings settings, int frames)
{
    settings.frames = frames;
    return settings;
}

// Heel and toes trade heights.
walkgen::WalkSettings FullWalk(walkgen::Scene scene)
{
    walkgen::WalkSettings settings;
    settings.scene = scene;
    settings.amplitude = walkgen::kFullAmplitude;
    return Frames(settings, 130);
}

class JointTrackingAccuracy : public ::testing::TestWithParam<Recording> {};

// Takes each camera's recording from file to labelled joints: write the pair, open the stream,
// segment it, track, then compare with the generated truth. TrackJoints puts its labels into the
// stream's own marker lists, so the joints can be read only after it.
TEST_P(JointTrackingAccuracy, FiveJointsRightInEveryFrame)
{
    const Recording& recording = GetParam();
    // Declared before the pair and so destroyed after it, when the streams reading from this
    // folder are gone.
    gait::test::TempDir dir;
    walkgen::WriteWalkPair(dir.path(), recording.settings, recording.encoding);
    markora::DetectionSettings detection;
    detection.robust = recording.robust;
    markora::MemoryWindow window;
    gait::test::ScriptedPrompt prompt;
    markora::CStreamPair pair(window, prompt, markora::AviFrameSources());
    for (int camera = 1; camera <= 2; ++camera) {
        ASSERT_TRUE(static_cast<bool>(pair.OpenStream(camera, walkgen::RecordingPath(dir.path(), camera))));
        markora::CVideoStream& stream = pair.Stream(camera);
        SegmentAll(stream, camera, detection);
        // The test labels nothing by hand, so tracking has to start from labels it sets itself.
        ASSERT_EQ(markora::TrackJoints(stream.markerLists(), 0).seed, markora::TrackOutcome::Seed::AutoLabelled);

        // Sized by the frames generated, however many marker lists the stream holds. The first
        // marker with a joint's label wins, later ones with the same label are ignored, and a
        // joint without a marker stays empty.
        std::vector<walkgen::FoundJoints> found(static_cast<std::size_t>(recording.settings.frames));
        for (std::size_t f = 0; f < found.size(); ++f)
            for (const markora::CMarker& m : stream.markerLists().at(f))
                if (const int j = markora::JointOfLabel(m.label); j >= 0 && !found[f][static_cast<std::size_t>(j)])
                    found[f][static_cast<std::size_t>(j)] = walkgen::PixelPoint{static_cast<double>(m.x), static_cast<double>(m.y)};
        const walkgen::JointAccuracy accuracy = walkgen::CompareJoints(walkgen::WalkScene(recording.settings, camera), found);
        // A single wrong frame in 130 gives a share of 129/130, about 0.992, and fails; only
        // recordings of 200 frames or more have room for one.
        EXPECT_GE(accuracy.rightShare, 0.995) << recording.name << " camera " << camera << ", first wrong frame "
                                              << accuracy.firstWrongFrame << ", mean error " << accuracy.meanError;
        std::printf("%s camera %d: %.1f %% right, mean error %.2f px, %d gaps\n", recording.name.c_str(), camera,
                    100 * accuracy.rightShare, accuracy.meanError, accuracy.gaps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, JointTrackingAccuracy,
    ::testing::Values(Recording{"shipped sample", walkgen::WalkSettings{}, walkgen::Encoding::Mjpeg},
                      // Compression leaves fringe blobs beside the markers that the seed rule
                      // keeps: the tracker leaves them out.
                      Recording{"sample walk H.264 seed rule", Frames(walkgen::WalkSettings{}, 130), walkgen::Encoding::H264},
                      Recording{"lab H.264 robust", FullWalk(walkgen::Scene::Lab), walkgen::Encoding::H264, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "lab H.264 robust"
        // becomes "labH264robust". Names must still differ after the other characters are dropped.
        std::string name;
        for (char c : info.param.name)
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

} // namespace
