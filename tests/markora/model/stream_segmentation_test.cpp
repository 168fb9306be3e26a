/*
 * Checks that segmenting a whole recording gives the same marker lists as decoding it frame after
 * frame with one source into one image. The tests write a small generated video into a temporary
 * directory, attach it to a stream and run the whole-file pass, after which the results are read
 * from the stream's marker lists. These hold one entry more than the video has frames, and the
 * last entry repeats the list of the last real frame. The reference run reopens the same file with
 * its own source, so it shares no decoder state with the stream under test. Other tests cover
 * damaged frames, a source limited to one decoder, single-frame segmentation and a stream without
 * video.
 */
#include "markora/model/stream_segmentation.h"

#include "avi_fixtures.h"
#include "markora/model/avi_frame_source.h"
#include "markora/model/video_stream.h"
#include "support/temp_dir.h"
#include "tools/walkgen/walk_pair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace markora {
namespace {

using aviwriter::Codec;
using test::CodecCase;

// Marker centres span x 20 to 129 and y 15 to 103, so discs of radius 4 stay inside a picture of
// this size; a smaller one would cut them off.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

/// Where marker m stands in frame f: five markers walking right at different speeds.
std::pair<int, int> MarkerCentre(int m, int f)
{
    // The modulo brings a marker back to x = 20 after it has walked 110 pixels. Marker 4 moves 5
    // pixels a frame: frame 21 puts it at 125, frame 22 at 20 again. Rows are 22 pixels apart, so
    // discs of different markers never touch.
    return {20 + (f * (m + 1)) % 110, 15 + 22 * m};
}

/// Five red discs on a green-grey floor, their reddest pixel at the centre.
test::Picture MarkerPicture(int f)
{
    // Colours are passed as blue, green, red; the floor has more green than red.
    test::Picture p(kWidth, kHeight, 70, 110, 60);
    for (int m = 0; m < 5; ++m) {
        const auto [cx, cy] = MarkerCentre(m, f);
        // Red falls with the squared distance from the centre, from 250 in the middle to 122 at
        // distance 4. The single maximum gives a marker an unambiguous position, which the
        // raw-video test compares exactly.
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (dx * dx + dy * dy <= 16)
                    p.Set(cx + dx, cy + dy, 20, 20, static_cast<std::uint8_t>(250 - 8 * (dx * dx + dy * dy)));
    }
    return p;
}

/// What a single decoder gives, frame after frame into one image, as the lists come in order.
std::vector<CMarkerList> FrameByFrame(const std::filesystem::path& path, std::size_t lists)
{
    // The result of DecodeFrame is not looked at, and the image is kept across the loop. A frame
    // that cannot be decoded therefore leaves the previous picture in place and its list repeats,
    // as does the position one past the last frame.
    CAviFrameSource source(path.string());
    CFrameImage image;
    std::vector<CMarkerList> out(lists);
    for (std::size_t f = 0; f < lists; ++f) {
        source.DecodeFrame(static_cast<int>(f), image);
        image.Segment(out[f]);
    }
    return out;
}

class WholeStream : public ::testing::TestWithParam<CodecCase> {
protected:
    // Each test calls this first: it writes the clip in the codec of the current parameter,
    // attaches it and puts the window on frame 0.
    void Load(int count)
    {
        m_path = m_dir / "walk.avi";
        // A copy, because the parameter is const and the size must match the pictures drawn by
        // MarkerPicture.
        aviwriter::Options options = GetParam().options;
        options.width = kWidth;
        options.height = kHeight;
        test::WriteAvi(m_path, options, count, MarkerPicture);
        m_stream.Attach(std::make_unique<CAviFrameSource>(m_path.string()));
        ASSERT_EQ(m_stream.GoTo(0), 0);
    }

    // Declared before the stream, so it is destroyed after the stream and its source have let go
    // of the file.
    gait::test::TempDir m_dir;
    std::filesystem::path m_path;
    CVideoStream m_stream;
};

TEST_P(WholeStream, ListsEqualAFrameByFrameRunAndProgressReachesEveryFrame)
{
    Load(90);
    // A stale entry in each list makes the comparison below fail if the pass appends to old lists
    // instead of replacing them.
    for (CMarkerList& list : m_stream.markerLists())
        list.push_back({.x = 1, .y = 1, .selected = true, .label = FOOT, .peak = 0}); // labels by hand go

    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::pair<int, int>> progress;
    bool elsewhere = false;
    // The callback writes to plain locals without a lock, which relies on the rule checked below
    // that it runs on the calling thread.
    SegmentAll(m_stream, [&](int position, int last) {
        progress.emplace_back(position, last);
        elsewhere |= std::this_thread::get_id() != caller;
    });
    EXPECT_FALSE(elsewhere) << "progress runs on the calling thread";

    const auto& lists = m_stream.markerLists();
    // 90 frames plus the position after the last one.
    ASSERT_EQ(lists.size(), 91u);
    EXPECT_EQ(lists, FrameByFrame(m_path, lists.size()));
    // Position 90 has no frame of its own, so it shows the picture of frame 89 and gets the same
    // markers.
    EXPECT_EQ(lists[90], lists[89]);
    ASSERT_EQ(progress.size(), 91u);
    // Progress must come once per position, in rising order from (0, 90) to (90, 90), even if the
    // work itself is shared out differently.
    for (int f = 0; f <= 90; ++f)
        EXPECT_EQ(progress[static_cast<std::size_t>(f)], std::make_pair(f, 90));
    int frames = 0;
    // At least five rather than exactly five: lossy codecs are allowed to yield extra markers
    // here.
    for (const CMarkerList& list : lists)
        frames += list.size() >= 5;
    EXPECT_EQ(frames, 91) << "every frame shows its five markers";
}

TEST_P(WholeStream, LockedStreamStillCoversTheWholeFile)
{
    Load(40);
    SegmentAll(m_stream);
    // A copy, since the stream's own lists are emptied and refilled below.
    const std::vector<CMarkerList> unlocked = m_stream.markerLists();
    ASSERT_EQ(m_stream.GoTo(20), 0);
    // The lock limits the stream to 10 frames from frame 20, yet the pass has to fill the lists
    // before and after that range too.
    m_stream.LockTo(10);
    // Emptied so that equality can only come from the second run.
    for (CMarkerList& list : m_stream.markerLists())
        list.clear();
    SegmentAll(m_stream);
    EXPECT_EQ(m_stream.markerLists(), unlocked);
}

// The codecs differ in how frames depend on each other: raw and MJPEG frames stand alone, while
// the last two use B-frames and repeated key frames, so work that starts in the middle of a file
// has to begin at a suitable frame.
INSTANTIATE_TEST_SUITE_P(Codecs, WholeStream,
    ::testing::Values(CodecCase{"Raw", {.codec = Codec::RawBgr24}},
                      CodecCase{"Mjpeg444", {.codec = Codec::Mjpeg, .mjpegQuality = 2, .mjpegChroma444 = true}},
                      CodecCase{"Mjpeg420", {.codec = Codec::Mjpeg}},
                      CodecCase{"H264BFrames", {.codec = Codec::H264, .bFrames = 3, .keyframeInterval = 12}},
                      CodecCase{"Mpeg4OpenGop", {.codec = Codec::Mpeg4, .bFrames = 2, .keyframeInterval = 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// HD with one long group of pictures: one chunk, decoded on frame threads of its decoder.
TEST(StreamSegmentation, HdLongGroupOfPicturesEqualsAFrameByFrameRun)
{
    gait::test::TempDir dir;
    const auto path = dir / "hd.avi";
    // The key frame interval of 250 is far longer than the 24 frames, so the clip offers no later
    // key frame to split the work at.
    test::WriteAvi(path, {.codec = Codec::H264, .width = 1280, .height = 720, .bFrames = 3, .keyframeInterval = 250},
                   24, [](int f) {
                       test::Picture p(1280, 720, 70, 110, 60);
                       for (int m = 0; m < 5; ++m)
                           p.Fill(100 + 37 * f + 150 * m, 80 + 120 * m, 112 + 37 * f + 150 * m, 92 + 120 * m, 20, 20, 240);
                       return p;
                   });
    CVideoStream stream;
    stream.Attach(std::make_unique<CAviFrameSource>(path.string()));
    ASSERT_EQ(stream.GoTo(0), 0);
    SegmentAll(stream);
    EXPECT_EQ(stream.markerLists(), FrameByFrame(path, 25));
    // Frame 12 still has its five squares in view: the rightmost spans x 1144 to 1156 of 1280.
    // From frame 16 on it reaches past the right edge.
    EXPECT_GE(stream.markerLists()[12].size(), 5u);
}

// The lab scene (skin, wood and beige walls redder than green) in H.264 4:2:0: the seed rule's
// candidates are everywhere, and the whole-file pass still equals a frame-by-frame run.
TEST(StreamSegmentation, LabSceneEqualsAFrameByFrameRun)
{
    gait::test::TempDir dir;
    walkgen::WalkSettings settings;
    settings.scene = walkgen::Scene::Lab;
    settings.frames = 45;
    walkgen::WriteWalkPair(dir.path(), settings, walkgen::Encoding::H264);
    const auto path = walkgen::RecordingPath(dir.path(), 1);
    CVideoStream stream;
    stream.Attach(std::make_unique<CAviFrameSource>(path.string()));
    ASSERT_EQ(stream.GoTo(0), 0);
    SegmentAll(stream);
    // The expected length is taken from the stream, so this compares the contents of the lists and
    // not their number.
    EXPECT_EQ(stream.markerLists(), FrameByFrame(path, stream.markerLists().size()));
}

/// Zeroes the data of the given video chunks, so those frames fail to decode.
void DamageFrames(const std::filesystem::path& path, std::initializer_list<int> frames)
{
    // The file is changed in memory and written back whole. Chunk tags and sizes stay as they are,
    // so the layout of the file remains valid and only the picture data is lost.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (int frame : frames) {
        // The search starts at the movie list and steps over the tag just found by adding 4. For
        // frame 20 it runs 21 times and ends on the chunk numbered 20 from zero.
        std::size_t chunk = bytes.find("movi");
        for (int f = 0; f <= frame; ++f)
            chunk = bytes.find("00dc", chunk + 4);
        // A RIFF chunk is a four-byte tag, a four-byte little-endian size and then the data, hence
        // offsets 4 and 8. Copying with memcpy avoids an unaligned read and takes the host to be
        // little-endian.
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes.at(chunk + 4), 4);
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(chunk + 8), size, '\0');
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(StreamSegmentation, DamagedFramesRepeatTheFrameBefore)
{
    gait::test::TempDir dir;
    const auto path = dir / "damaged.avi";
    test::WriteAvi(path, {.codec = Codec::Mjpeg, .width = kWidth, .height = kHeight, .mjpegQuality = 2,
                          .mjpegChroma444 = true}, 40, MarkerPicture);
    // MJPEG frames do not depend on each other, so the damage stays within these three: one with
    // no picture before it, and two in a row.
    DamageFrames(path, {0, 20, 21});
    CVideoStream stream;
    stream.Attach(std::make_unique<CAviFrameSource>(path.string()));
    SegmentAll(stream);

    const auto& lists = stream.markerLists();
    EXPECT_EQ(lists, FrameByFrame(path, lists.size()));
    EXPECT_TRUE(lists[0].empty()) << "nothing decoded before frame 0";
    EXPECT_EQ(lists[1].size(), 5u);
    EXPECT_EQ(lists[20], lists[19]);
    // Compared with frame 19, the last good one, since frame 20 has no picture of its own either.
    EXPECT_EQ(lists[21], lists[19]);
    // Decoding recovers at once: marker 0 stands at x = 42 here and at 39 in frame 19.
    EXPECT_NE(lists[22], lists[19]);
}

/// A source that cannot open a second decoder: the file's own decoder does all the work.
class SingleDecoderSource : public CFrameSource {
public:
    explicit SingleDecoderSource(const std::string& path) : m_file(path) {}
    // The overrides hand their calls to the wrapped file source unchanged; none of them offers a
    // further decoder.
    HRESULT Open(const std::string& path) override { return m_file.Open(path); }
    HRESULT Close() override { return m_file.Close(); }
    HRESULT ProbeFrame(int frame) override { return m_file.ProbeFrame(frame); }
    HRESULT ProbeFrameAtTime(int ms) override { return m_file.ProbeFrameAtTime(ms); }
    HRESULT ProbeFrames(int first, int last, int step) override { return m_file.ProbeFrames(first, last, step); }
    HRESULT ProbeFramesByTime(int t0, int t1, int stepMs) override { return m_file.ProbeFramesByTime(t0, t1, stepMs); }
    HRESULT ProbeAllFrames() override { return m_file.ProbeAllFrames(); }
    int GetFrameCount() const override { return m_file.GetFrameCount(); }
    HRESULT DecodeFrame(int frame, CFrameImage& image) override { return m_file.DecodeFrame(frame, image); }

private:
    CAviFrameSource m_file;
};

TEST(StreamSegmentation, ASourceWithoutSecondDecodersGivesTheSameLists)
{
    gait::test::TempDir dir;
    const auto path = dir / "h264.avi";
    test::WriteAvi(path, {.codec = Codec::H264, .width = kWidth, .height = kHeight, .bFrames = 2}, 30, MarkerPicture);
    CVideoStream stream;
    stream.Attach(std::make_unique<SingleDecoderSource>(path.string()));
    int reported = 0;
    // Counts a call only if its position is the next one expected. Positions 0, 2 would leave the
    // count at 1, so reaching 31 proves that none was skipped or out of order.
    SegmentAll(stream, [&](int position, int) { reported += position == reported; });
    EXPECT_EQ(stream.markerLists(), FrameByFrame(path, 31));
    EXPECT_EQ(reported, 31);
}

TEST(StreamSegmentation, RawFramesGiveTheMarkersWhereTheyWereDrawn)
{
    gait::test::TempDir dir;
    test::WriteAvi(dir / "raw.avi", {.codec = Codec::RawBgr24, .width = kWidth, .height = kHeight}, 10, MarkerPicture);
    CVideoStream stream;
    stream.Attach(std::make_unique<CAviFrameSource>((dir / "raw.avi").string()));
    SegmentAll(stream);
    for (int f = 0; f <= 10; ++f) {
        CMarkerList expected;
        for (int m = 0; m < 5; ++m) {
            // Position 10 has no frame, so its markers are those of frame 9.
            const auto [x, y] = MarkerCentre(m, std::min(f, 9));
            // Raw video loses nothing, so position, order from top to bottom and the centre's red
            // value of 250 must match exactly.
            expected.push_back({.x = x, .y = y, .selected = false, .label = NOT_ASSIGNED, .peak = 250});
        }
        EXPECT_EQ(stream.markerLists()[static_cast<std::size_t>(f)], expected) << "frame " << f;
    }
}

TEST(StreamSegmentation, SegmentFrameFillsTheListOfItsFrameOnly)
{
    gait::test::TempDir dir;
    test::WriteAvi(dir / "raw.avi", {.codec = Codec::RawBgr24, .width = kWidth, .height = kHeight}, 6, MarkerPicture);
    CVideoStream stream;
    stream.Attach(std::make_unique<CAviFrameSource>((dir / "raw.avi").string()));
    ASSERT_EQ(stream.GoTo(2), 0);

    // With the window on 2, panel 1 shows frame 3, the one list that may be filled.
    CFramePanel& panel = stream.panel(1);
    panel.SegmentFrame();
    for (std::size_t f = 0; f < stream.markerLists().size(); ++f)
        EXPECT_EQ(stream.markerLists()[f].size(), f == 3 ? 5u : 0u) << "frame " << f;

    // Six frames give lists 0 to 6, so -1 and 7 are the nearest values outside on either side.
    for (int outside : {-1, 7}) {
        panel.frame = outside;
        EXPECT_THROW(panel.SegmentFrame(), std::out_of_range) << outside;
    }
}

TEST(StreamSegmentation, WithoutVideoNothingHappens)
{
    CVideoStream stream;
    int calls = 0;
    SegmentAll(stream, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(stream.markerLists().empty());
}

} // namespace
} // namespace markora
