/*
 * Opens deliberately broken AVI files over a stream that is already showing a good one, and checks
 * that the pair ends up either unchanged or fully switched. Each case is a function that edits the
 * bytes of a freshly written recording, finding its place by chunk id. The first suite damages
 * headers, frames and index of an uncompressed file; the second spoils only the first frame of an
 * MJPEG file. Numbered pictures show which frame each panel holds.
 */
#include "markora/model/stream_pair.h"

#include "pair_fixture.h"

#include <cstring>
#include <functional>
#include <random>

namespace markora {
namespace {

using namespace test;

constexpr int kFrames = 8;
constexpr int kSide = 16;

// The bytes of a recording with helpers to find and alter parts of it. Damage functions take it by
// value, so they edit their own copy.
struct Chunks {
    std::string bytes;

    /// Offset of the data of the first chunk (or list) with this id.
    std::size_t Data(const char* id) const
    {
        const std::size_t at = bytes.find(id);
        if (at == std::string::npos)
            throw std::runtime_error(std::string("no ") + id + " in the recording");
        // Skips the four-byte id and the four-byte size. The word movi is different: it comes
        // after its list's size and is followed directly by the first chunk, so here the result is
        // four bytes into that chunk's header.
        return at + 8;
    }
    // Writes four bytes, lowest first, as RIFF stores numbers: 100000 becomes A0 86 01 00. Writing
    // past the end throws instead of growing the file.
    void Put(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>((v >> (8 * i)) & 0xff);
    }
    std::string CutAt(std::size_t at) const { return bytes.substr(0, at); }
};

struct DamagedAvi {
    const char* name;
    std::function<std::string(Chunks)> damage;
    bool refused;

    // GoogleTest finds this by argument lookup and prints the case name in its messages.
    friend void PrintTo(const DamagedAvi& c, std::ostream* os) { *os << c.name; }
};

// The parameter comes through WithParamInterface because PairFixture already brings the test base
// class; TestWithParam would add a second one.
class DamagedAviTest : public PairFixture, public ::testing::WithParamInterface<DamagedAvi> {
protected:
    DamagedAviTest() : PairFixture(Recordings::AviFiles) {}
};

// A damaged recording opened over a good one is either refused with the message, leaving the
// good one in place, or opened with no more frames than the file can hold and its own
// pictures in the panels.
TEST_P(DamagedAviTest, IsRefusedWithTheMessageOrOpensWhatIsThere)
{
    const DamagedAvi& c = GetParam();
    const auto goodPath = m_dir / "good.avi";
    // Uncompressed 16 by 16 pictures make each frame exactly 768 bytes, which the cut inside the
    // frames relies on.
    WriteNumberedAvi(goodPath, {.codec = aviwriter::Codec::RawBgr24, .width = kSide, .height = kSide}, kFrames);
    const auto damagedPath = m_dir / "damaged.avi";
    const std::string damaged = c.damage(Chunks{FileText(goodPath)});
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened.
    std::ofstream(damagedPath, std::ios::binary) << damaged;

    // Twelve frames, position 5 and one marker differ from what a newly opened eight-frame file
    // would show, so a refusal that disturbs the old stream is noticed.
    Open(1, 12);
    m_pair.GoTo(1, 5);
    m_pair.Stream(1).markerLists()[6].push_back({.x = 3, .y = 4});
    // Picture and caption are copied before the attempt, for comparison after a refusal.
    const CFrameImage shown = m_pair.Stream(1).panel(0).image;
    const std::string caption = m_window.ControlText(kCaption[1]);

    const common::Status outcome = m_pair.OpenStream(1, damagedPath);
    const CVideoStream& stream = m_pair.Stream(1);
    if (c.refused) {
        EXPECT_EQ(outcome.code, common::StatusCode::CannotOpen);
        ASSERT_EQ(m_prompt.Messages(), std::vector<std::string>{"Video cannot be opened"});
        EXPECT_NE(m_prompt.Log()[0].detail.find(damagedPath.string()), std::string::npos);
        EXPECT_EQ(stream.length(), 12);
        EXPECT_EQ(Position(1), 5);
        EXPECT_EQ(stream.markerLists()[6].size(), 1u);
        EXPECT_TRUE(stream.panel(0).image == shown);
        EXPECT_EQ(m_window.ControlText(kCaption[1]), caption);
    } else {
        ASSERT_TRUE(outcome) << outcome.detail;
        EXPECT_TRUE(m_prompt.Messages().empty());
        // The four panels read below need four frames. The upper bound follows from the eight-byte
        // header every frame chunk has, so a count taken blindly from a damaged header fails.
        EXPECT_GE(stream.length(), 4);
        EXPECT_LE(static_cast<std::size_t>(stream.length()), damaged.size() / 8);
        EXPECT_EQ(stream.markerLists().size(), static_cast<std::size_t>(stream.length()) + 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ReadNumber(stream.panel(i).image), i) << "panel " << i;
    }
}

// The seed is fixed, so every run gets the same bytes, and a shorter result is the beginning of a
// longer one.
std::string Junk(std::size_t size)
{
    std::mt19937 rng(11);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng());
    return bytes;
}

// The flag at the end of each case says whether opening must be refused: damage before the first
// frame is, as are impossible formats, while a wrong count, a shortened frame list or a bad index
// is not. The cut inside the frames keeps six chunks of 8 + 768 bytes and ends four bytes into the
// header of the seventh.
INSTANTIATE_TEST_SUITE_P(
    Markora, DamagedAviTest,
    ::testing::Values(
        DamagedAvi{"EmptyFile", [](Chunks) { return std::string(); }, true},
        DamagedAvi{"TextFile", [](Chunks) { return std::string("RIFF is what this is not\n"); }, true},
        DamagedAvi{"BinaryJunk", [](Chunks) { return Junk(8192); }, true},
        DamagedAvi{"JunkAfterTheRiffHeader", [](Chunks c) { return c.CutAt(12) + Junk(4096); }, true},
        DamagedAvi{"CutInsideTheMainHeader", [](Chunks c) { return c.CutAt(c.Data("avih") + 20); }, true},
        DamagedAvi{"CutInsideTheStreamHeader", [](Chunks c) { return c.CutAt(c.Data("strh") + 12); }, true},
        DamagedAvi{"CutInsideThePictureFormat", [](Chunks c) { return c.CutAt(c.Data("strf") + 10); }, true},
        DamagedAvi{"CutBeforeTheFirstFrame", [](Chunks c) { return c.CutAt(c.Data("movi") - 4); }, true},
        DamagedAvi{"HundredThousandPixelsSquare",
                   [](Chunks c) {
                       // Width and height stand in both the main header and the picture format, so
                       // both are changed to agree. At three bytes a pixel one picture would need
                       // 30 billion bytes, far beyond 32 bits.
                       c.Put(c.Data("avih") + 32, 100000);
                       c.Put(c.Data("avih") + 36, 100000);
                       c.Put(c.Data("strf") + 4, 100000);
                       c.Put(c.Data("strf") + 8, 100000);
                       return c.bytes;
                   },
                   true},
        DamagedAvi{"ZeroWidth",
                   [](Chunks c) {
                       c.Put(c.Data("avih") + 32, 0);
                       c.Put(c.Data("strf") + 4, 0);
                       return c.bytes;
                   },
                   true},
        DamagedAvi{"StreamThatIsNotVideo",
                   [](Chunks c) {
                       c.bytes.replace(c.Data("strh"), 4, "txts");
                       return c.bytes;
                   },
                   true},
        DamagedAvi{"UnknownCodec",
                   [](Chunks c) {
                       // The codec is named in the stream header and again in the picture format;
                       // replacing both leaves no usable name in either.
                       c.bytes.replace(c.Data("strh") + 4, 4, "QQZZ");
                       c.bytes.replace(c.Data("strf") + 16, 4, "QQZZ");
                       return c.bytes;
                   },
                   true},
        DamagedAvi{"FourBillionFrames",
                   [](Chunks c) {
                       // Both frame counts become 4294967280, which is −16 when read as a signed
                       // 32-bit number.
                       c.Put(c.Data("avih") + 16, 0xFFFFFFF0u);
                       c.Put(c.Data("strh") + 32, 0xFFFFFFF0u);
                       return c.bytes;
                   },
                   false},
        DamagedAvi{"CutInsideTheFrames",
                   [](Chunks c) { return c.CutAt(c.Data("movi") + 6 * (8 + kSide * kSide * 3)); }, false},
        DamagedAvi{"IndexMissing", [](Chunks c) { return c.CutAt(c.Data("idx1") - 8); }, false},
        DamagedAvi{"IndexOfJunk",
                   [](Chunks c) {
                       // Id and size of the index stay as they were and the file keeps its length;
                       // only the entries turn to junk.
                       const std::size_t index = c.Data("idx1");
                       c.bytes.replace(index, c.bytes.size() - index, Junk(c.bytes.size() - index));
                       return c.bytes;
                   },
                   false}),
    [](const ::testing::TestParamInfo<DamagedAvi>& info) { return std::string(info.param.name); });

struct FirstFrame {
    const char* name;
    std::function<std::string(Chunks)> damage; ///< applied to a good MJPEG recording
    bool writeEmptyChunk;                      ///< frame 0 written as a dropped frame instead

    friend void PrintTo(const FirstFrame& c, std::ostream* os) { *os << c.name; }
};

class FirstFrameTest : public PairFixture, public ::testing::WithParamInterface<FirstFrame> {
protected:
    FirstFrameTest() : PairFixture(Recordings::AviFiles) {}
};

// A recording whose first frame does not decode opens whole: that panel stays empty, as a
// failed decode leaves it, and the other frames show their own pictures.
TEST_P(FirstFrameTest, OpensWithTheOtherFramesShown)
{
    const FirstFrame& c = GetParam();
    const auto path = m_dir / "first.avi";
    {
        // The writer lives in its own block, so it is gone before the file is read back for
        // damaging.
        aviwriter::AviWriter writer(path, {.codec = aviwriter::Codec::Mjpeg, .width = 64, .height = 48});
        for (int f = 0; f < kFrames; ++f) {
            if (f == 0 && c.writeEmptyChunk)
                writer.WriteRepeat();
            else
                writer.WriteFrame(NumberedPicture(64, 48, f).bgr);
        }
    }
    // An empty function means the file stays as written, as in the case with the empty chunk.
    if (c.damage) {
        const std::string damaged = c.damage(Chunks{FileText(path)});
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    }

    // Starting from another recording at frame 5 shows that opening resets the trackbar to 0 and
    // that the old picture does not linger in the empty panel.
    Open(1, 12);
    m_pair.GoTo(1, 5);
    const common::Status outcome = m_pair.OpenStream(1, path);
    ASSERT_TRUE(outcome) << outcome.detail;
    EXPECT_TRUE(m_prompt.Messages().empty());
    const CVideoStream& stream = m_pair.Stream(1);
    // The undecodable frame still counts, so the later frames keep their numbers.
    EXPECT_EQ(stream.length(), kFrames);
    EXPECT_EQ(m_window.TrackbarOf(kTrackbar[1]).position, 0);
    EXPECT_TRUE(stream.panel(0).image.pixels.empty());
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(ReadNumber(stream.panel(i).image), i) << "panel " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Markora, FirstFrameTest,
    ::testing::Values(FirstFrame{"EmptyChunk", nullptr, true},
                      FirstFrame{"JunkPicture",
                                 [](Chunks c) {
                                     const std::size_t at = c.Data("movi") + 4; // the first chunk's data
                                     // Takes the low two bytes of the chunk's size, lowest first:
                                     // 34 12 gives 0x1234 = 4660. The casts keep bytes above 7F
                                     // from turning negative where char is signed.
                                     const std::size_t size = static_cast<unsigned char>(c.bytes[at - 4]) |
                                                              static_cast<unsigned char>(c.bytes[at - 3]) << 8;
                                     // The junk has the same length as the picture it replaces, so
                                     // the chunks after it and the index offsets still match.
                                     c.bytes.replace(at, size, Junk(size));
                                     return c.bytes;
                                 },
                                 false}),
    [](const ::testing::TestParamInfo<FirstFrame>& info) { return std::string(info.param.name); });

} // namespace
} // namespace markora
