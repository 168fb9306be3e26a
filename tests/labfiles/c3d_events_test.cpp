/*
 * Follows foot events (side, strike or off, time) through C3D files: read from a lab's file,
 * written and read back, and read from files changed byte by byte. In memory, times count from the
 * trial's first frame, while the file counts from frame 1, so the reader subtracts the offset of
 * the first frame. An independent test reader looks at the written parameters, so writer and
 * reader cannot hide a shared mistake.
 */
#include "labfiles/c3d_file.h"

#include "c3d_test_reader.h"
#include "lab_fixture.h"
#include "real_lab_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using labfiles::FootContact;
using labfiles::FootEvent;
using labfiles::FootSide;
using labfiles::test::ReadC3dForTest;

constexpr FootSide L = FootSide::Left, R = FootSide::Right;
constexpr FootContact Strike = FootContact::Strike, Off = FootContact::Off;

// Events are compared in order, side and contact exactly and times within the tolerance. The sizes
// are asserted first, because a shorter list would be indexed past its end.
void ExpectEvents(const std::vector<FootEvent>& got, const std::vector<FootEvent>& expected, double tolerance)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].side, expected[i].side) << i;
        EXPECT_EQ(got[i].contact, expected[i].contact) << i;
        EXPECT_NEAR(got[i].time, expected[i].time, tolerance) << i;
    }
}

// The lab's events, from its bytes: times 2.732 s … of a trial whose first frame is frame 63
// at 100 Hz (0.62 s); the last entry, "Left-FP" in the context "General", is no foot event.
TEST(C3dEvents, ALabsFileGivesItsFootEventsFromItsFirstFrame)
{
    SKIP_WITHOUT_REAL_LAB_FILES();
    const auto read = labfiles::ReadC3dFile(labfiles::test::RealLabFile("walk-nan-gaps.c3d"));
    ASSERT_TRUE(read.value) << read.status.message;
    // Frame 63 at 100 Hz starts at 62 / 100 = 0.62 s, so the file's 2.732 s becomes 2.112 s. The
    // events keep the order of the file, which is not the order of time.
    ExpectEvents(read.value->events,
                 {{L, Strike, 2.112}, {L, Off, 2.760}, {R, Strike, 1.580}, {R, Off, 2.160}, {L, Strike, 0.970},
                  {L, Strike, 3.180}, {L, Strike, 4.220}, {L, Off, 0.570}, {L, Off, 1.650}, {L, Off, 3.800},
                  {R, Strike, 0.460}, {R, Strike, 2.710}, {R, Strike, 3.760}, {R, Strike, 4.800}, {R, Off, 1.080},
                  {R, Off, 3.250}, {R, Off, 4.300}},
                 1e-6);
}

TEST(C3dEvents, OurFileCarriesThemInTheEventGroupAsLabsToolsReadIt)
{
    labfiles::LabData walk = labfiles::test::SmallWalk(40);
    walk.events = {{L, Strike, 0.08}, {R, Off, 0.44}, {L, Off, 1.5}};
    const std::string bytes = labfiles::FormatC3d(walk);

    const auto c3d = ReadC3dForTest(bytes);
    EXPECT_EQ(c3d.params.at("EVENT:USED").Int(), 3);
    // Strings in a C3D array share one width, so the contexts are padded with spaces to 16
    // characters.
    EXPECT_EQ(c3d.params.at("EVENT:CONTEXTS").Strings(),
              (std::vector<std::string>{"Left            ", "Right           ", "Left            "}));
    const auto labels = c3d.params.at("EVENT:LABELS").Strings();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].substr(0, 12), "Foot Strike ");
    EXPECT_EQ(labels[1].substr(0, 9), "Foot Off ");
    // Each event has a pair, minutes and then seconds, and the first dimension runs fastest: 0.08
    // s is stored as 0, 0.08.
    EXPECT_EQ(c3d.params.at("EVENT:TIMES").dims, (std::vector<int>{2, 3}));
    EXPECT_EQ(c3d.params.at("EVENT:TIMES").Floats(), (std::vector<float>{0, 0.08f, 0, 0.44f, 0, 1.5f}));
    EXPECT_EQ(c3d.params.at("EVENT:SUBJECTS").Strings().size(), 3u);
    EXPECT_EQ(c3d.params.at("EVENT:ICON_IDS").Int(1), 2);
    EXPECT_EQ(c3d.params.at("EVENT:GENERIC_FLAGS").raw, (std::vector<unsigned char>{0, 0, 0}));

    const auto back = labfiles::ParseC3d(bytes, "events.c3d");
    ASSERT_TRUE(back.value) << back.status.message;
    // The file holds the times as 32-bit floats, so 0.44 comes back slightly off and needs a
    // tolerance.
    ExpectEvents(back.value->events, walk.events, 1e-7);
    // A walk without events gets no EVENT:USED, not one that says 0.
    EXPECT_EQ(ReadC3dForTest(labfiles::FormatC3d(labfiles::test::SmallWalk())).params.count("EVENT:USED"), 0u);
}

// Changes the first match after the 512-byte header. Both texts must have the same length, or the
// records behind would shift; a text that is not found makes replace throw std::out_of_range.
std::string Replaced(std::string bytes, std::string_view from, std::string_view to)
{
    bytes.replace(bytes.find(from, 512), from.size(), to);
    return bytes;
}

TEST(C3dEvents, OnlyFootEventsOfASideAreTakenAndADamagedGroupIsRefused)
{
    labfiles::LabData walk = labfiles::test::SmallWalk(40);
    walk.events = {{L, Strike, 0.4}, {R, Off, 0.8}};
    const std::string good = labfiles::FormatC3d(walk);
    std::string late = good;  // the trial's first frame is frame 11: 0.4 s at 25 Hz
    // After the 18 letters of the name come two bytes of offset, then the type, the number of
    // dimensions and one dimension, then the data. Its low byte becomes 11, and (11 - 1) / 25 Hz =
    // 0.4 s.
    late[good.find("ACTUAL_START_FIELD") + 18 + 2 + 3] = 11;
    std::string tooMany = good;
    // Other groups have a USED too, so the search starts at the EVENT group. This one has no
    // dimensions: two bytes of offset, type and dimension count stand before the data.
    tooMany[good.find("USED", good.find("EVENT", 512)) + 4 + 2 + 2] = 3;

    // Label and context decide together: an event with another label or without a side is dropped
    // and the other one stays. With the later first frame both times move back by 0.4 s.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<FootEvent> events;
    } cases[] = {
        {"as written", good, walk.events},
        {"any case", Replaced(good, "Foot Off", "FOOT OFF"), walk.events},
        {"another label", Replaced(good, "Foot Strike", "Left-FP    "), {{R, Off, 0.8}}},
        {"no side", Replaced(good, "Right", "Gen. "), {{L, Strike, 0.4}}},
        {"a later first frame", late, {{L, Strike, 0.0}, {R, Off, 0.4}}},
    };
    for (const auto& c : cases) {
        const auto read = labfiles::ParseC3d(c.bytes, "events.c3d");
        ASSERT_TRUE(read.value) << c.name << ": " << read.status.message;
        SCOPED_TRACE(c.name);
        ExpectEvents(read.value->events, c.events, 1e-6);
    }
    // A count beyond the stored entries refuses the whole file, not just its events.
    const auto refused = labfiles::ParseC3d(tooMany, "events.c3d");
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(refused.status.message, "events.c3d: EVENT:USED says 3 events, EVENT:LABELS and TIMES do not hold them all");
}

} // namespace
