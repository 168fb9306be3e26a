/*
 * Pins down the text format in which the marker lists of two streams are saved and loaded.
 * WriteSequence takes a pair of list pointers, null for a stream that has none, and writes a SEQ
 * block of FR/LC records for each stream present. ReadSequence parses such text into lists the
 * caller has already sized, and returns a status. Apart from the last test, loads start from
 * Prefilled lists, so a frame the file replaced can be told from one it left alone. Describe
 * flattens the lists to a string for comparison.
 */
#include "markora/model/label_sequence_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace markora {
namespace {

using Lists = std::vector<CMarkerList>;

// The empty braces initialise the members not assigned below, so selected and peak do not hold
// indeterminate values when they are compared.
CMarker Marker(int label, int x, int y)
{
    CMarker m{};
    m.x = x;
    m.y = y;
    m.label = label;
    return m;
}

/// Lists of `count` frames, frame f holding the one marker (9, 100 + f, f): what a load must
/// keep where the file says nothing.
Lists Prefilled(int count)
{
    // The count must not be negative: the cast would turn -1 into a huge size.
    Lists lists(static_cast<std::size_t>(count));
    for (int f = 0; f < count; ++f)
        lists[static_cast<std::size_t>(f)].push_back(Marker(9, 100 + f, f));
    return lists;
}

/// "label x y;..." per frame, frames separated by "|".
std::string Describe(const Lists& lists)
{
    // A frame without markers adds nothing between its separators: three prefilled frames whose
    // middle one was emptied give "9 100 0;||9 102 2;". The selected and peak members are left
    // out, so a test that cares about them has to check them itself.
    std::string out;
    for (const auto& list : lists) {
        // The first list is recognised by its address, so the separator goes between frames and
        // not before the first. With no lists the loop body does not run, and front() is not
        // called on an empty vector.
        if (&list != &lists.front())
            out += '|';
        for (const CMarker& m : list)
            out += std::to_string(m.label) + ' ' + std::to_string(m.x) + ' ' + std::to_string(m.y) + ';';
    }
    return out;
}

// What the writer puts between a block's SEQ line and its first FR record.
const std::string kBlockHeader = "25\r\n3\r\n1\r\n\r\n";

// The block is numbered by the stream's place in the pair: with a null first stream the text
// starts at "SEQ 2". A frame without markers still gets its "LC 0" record, which is what lets a
// later load empty that frame.
TEST(LabelSequenceFile, WritesTheBlockLayoutWithCrLf)
{
    Lists lists(3);
    lists[0] = {Marker(2, 120, 45), Marker(3, 118, 130)};
    lists[2] = {Marker(1, 5, 6)};
    // A marker is written as label, x, y and a 0, each followed by a space, so Marker(2, 120, 45)
    // becomes "2 120 45 0 ". A blank line closes each record.
    EXPECT_EQ(WriteSequence({nullptr, &lists}),
              "SEQ 2\r\n" + kBlockHeader +
                  "FR 0 LC 2\r\n2 120 45 0 3 118 130 0 \r\n\r\n"
                  "FR 1 LC 0\r\n\r\n\r\n"
                  "FR 2 LC 1\r\n1 5 6 0 \r\n\r\n");
}

// The streams differ in length, and the markers include a negative label and two identical ones,
// so a load that sorted, merged or dropped markers would show.
TEST(LabelSequenceFile, RoundTripKeepsOrderLabelsAndPositionsOfBothStreams)
{
    Lists first(4), second(2);
    first[0] = {Marker(7, 3, 4), Marker(1, 640, 480), Marker(-5, 0, 0)};
    first[3] = {Marker(42, 12, 13)};
    second[1] = {Marker(2, 1, 1), Marker(2, 1, 1)};
    // These two members are set only to show that they are not stored: the loaded markers must
    // come back unselected and with a peak of 0.
    first[0][1].selected = true;
    first[0][1].peak = 250;
    const std::string text = WriteSequence({&first, &second});

    // Frames 1 and 2 of the first stream were saved empty. A load that skipped empty records would
    // leave the markers labelled 9 there, and the comparison would fail.
    Lists loaded1 = Prefilled(4), loaded2 = Prefilled(2);
    ASSERT_TRUE(ReadSequence(text, "pair.sks", {&loaded1, &loaded2}));
    EXPECT_EQ(Describe(loaded1), Describe(first));
    EXPECT_EQ(Describe(loaded2), Describe(second));
    for (const auto* lists : {&loaded1, &loaded2})
        for (const auto& list : *lists)
            for (const CMarker& m : list) {
                EXPECT_FALSE(m.selected);
                EXPECT_EQ(m.peak, 0);
            }
}

// Passing null for a stream means it cannot take labels. Its block stops the load with an Ok
// status, even when a block for the other stream follows.
TEST(LabelSequenceFile, BlockOfAStreamWithoutVideoEndsTheLoadSilently)
{
    Lists first(1), second(1);
    first[0] = {Marker(2, 10, 20)};
    second[0] = {Marker(3, 30, 40)};
    const std::string pair = WriteSequence({&first, &second});
    Lists loaded2 = Prefilled(1);
    // Stream 1's block comes first and has nowhere to go, so stream 2's marker (3, 30, 40) is not
    // reached and the prefilled (9, 100, 0) stays.
    ASSERT_TRUE(ReadSequence(pair, "pair.sks", {nullptr, &loaded2}));
    EXPECT_EQ(Describe(loaded2), Describe(Prefilled(1)));

    // The blocks the other way round: stream 1's, after stream 2's, is not read either.
    const std::size_t block2 = pair.find("SEQ 2");
    Lists loaded1 = Prefilled(1);
    ASSERT_TRUE(ReadSequence(pair.substr(block2) + pair.substr(0, block2), "swapped.sks", {&loaded1, nullptr}));
    EXPECT_EQ(Describe(loaded1), Describe(Prefilled(1)));
}

// One input text with the status and the lists it must produce.
struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // googletest accepts in names.
    const char* name;
    // A std::string because some cases contain NUL bytes, which would end a plain C string early.
    // Those cases pass an explicit length.
    std::string text;
    // FormatError is for text that cannot be read as expected, Overflow for a well-formed frame
    // number past the last list. Hence 2147483647 gives Overflow, while 99999999999, which does
    // not fit 32 bits, gives FormatError.
    common::StatusCode code;
    std::string lists;  // Describe() of three prefilled frames after the load
};

class ReadSequenceCases : public testing::TestWithParam<ReadCase> {};

// A record is taken whole or not at all. In MarkerLineShorterThanItsCount the first marker is
// complete, yet frame 0 keeps its prefilled one because the second is missing. Records before the
// fault stay loaded, and those after it are not read.
TEST_P(ReadSequenceCases, LoadsWhatPrecedesAFaultAndNothingOfIt)
{
    const ReadCase& c = GetParam();
    // Three lists make 0 to 2 the valid frame numbers for all cases.
    Lists lists = Prefilled(3);
    const common::Status outcome = ReadSequence(c.text, "labels.sks", {&lists, nullptr});
    EXPECT_EQ(outcome.code, c.code) << outcome.detail;
    EXPECT_EQ(Describe(lists), c.lists);
    // Stays empty for Ok, so a successful load must not carry a message.
    const char* expected = "";
    switch (c.code) {
    case common::StatusCode::Unrecognized: expected = "Unrecognized file format"; break;
    case common::StatusCode::FormatError: expected = "File format error"; break;
    case common::StatusCode::Overflow: expected = "Labels overflow - tail ignored"; break;
    default: break;
    }
    EXPECT_EQ(outcome.message, expected);
    if (outcome.code != common::StatusCode::Ok) {
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        EXPECT_EQ(outcome.detail.rfind("labels.sks:", 0), 0u) << outcome.detail;
        // The message tells the place, never the file's own bytes.
        EXPECT_EQ(outcome.detail.find("xyzzy"), std::string::npos) << outcome.detail;
        // A byte such as 0xFE fails this whether char is signed (negative, so below the space) or
        // unsigned (above the tilde).
        for (const char ch : outcome.detail)
            EXPECT_TRUE(ch >= ' ' && ch <= '~') << outcome.detail;
    }
}

// Describe(Prefilled(3)) written out: the result when no record was loaded.
const std::string kUntouched = "9 100 0;|9 101 1;|9 102 2;";
// Uses bare line feeds, unlike the writer, so most cases also show that CR is not required.
const std::string kHead = "SEQ 1\n25\n3\n1\n\n";

// Tokens are split at white space without regard to lines. In MarkerLineMissingItsLastToken the
// marker needs four tokens but has three, so the next record's "FR" is taken as the fourth and
// refused. A token may have eleven characters: "00000000007" reads as 7, while the twelve of
// "000000000002" are an error. 4294967296 is 2 to the power 32; cut to 32 bits it would be 0 and
// wrongly empty the frame.
INSTANTIATE_TEST_SUITE_P(
    LabelSequenceFile, ReadSequenceCases,
    testing::Values(
        // Accepted forms.
        ReadCase{"EmptyFile", "", common::StatusCode::Ok, kUntouched},
        ReadCase{"EmptyRecordEmptiesItsFrame", kHead + "FR 1 LC 0\n", common::StatusCode::Ok, "9 100 0;||9 102 2;"},
        ReadCase{"SecondRecordOfAFrameWins", kHead + "FR 0 LC 1 2 1 1 0 FR 0 LC 1 3 2 2 0",
                 common::StatusCode::Ok, "3 2 2;|9 101 1;|9 102 2;"},
        ReadCase{"WordsBetweenRecordsAreSkipped", kHead + "FR 2 note LC 1 4 5 6 0 comment",
                 common::StatusCode::Ok, "9 100 0;|9 101 1;|4 5 6;"},
        ReadCase{"HeaderValuesAreNotChecked", "SEQ 1 30 999 7 FR 0 LC 1 5 7 8 0", common::StatusCode::Ok,
                 "5 7 8;|9 101 1;|9 102 2;"},
        ReadCase{"HeaderValuesAreNotRead", "SEQ 1 x 2.5 -- FR 0 LC 1 5 7 8 0", common::StatusCode::Ok,
                 "5 7 8;|9 101 1;|9 102 2;"},
        ReadCase{"HeaderCutShort", "SEQ 1 25", common::StatusCode::Ok, kUntouched},
        ReadCase{"CrLfAndSignedNumbers", "SEQ 1\r\n25\r\n3\r\n1\r\n\r\nFR +1 LC 1\r\n-2 -3 +4 0 \r\n",
                 common::StatusCode::Ok, "9 100 0;|-2 -3 4;|9 102 2;"},
        ReadCase{"ElevenCharacterTokenIsAToken", kHead + "FR 0 LC 1 00000000007 1 1 0",
                 common::StatusCode::Ok, "7 1 1;|9 101 1;|9 102 2;"},
        // Refused and damaged files.
        ReadCase{"FirstTokenNotSeq", "seq 1\n25\n3\n1\nFR 0 LC 0\n", common::StatusCode::Unrecognized, kUntouched},
        ReadCase{"BinaryGarbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), common::StatusCode::Unrecognized,
                 kUntouched},
        ReadCase{"LcBeforeAnyFr", kHead + "LC 1 2 3 4 0 FR 0 LC 0", common::StatusCode::FormatError, kUntouched},
        ReadCase{"FrameBeyondTheStream", kHead + "FR 0 LC 1 2 3 4 0 FR 3 LC 1 5 6 7 0 FR 1 LC 0",
                 common::StatusCode::Overflow, "2 3 4;|9 101 1;|9 102 2;"},
        ReadCase{"TokenLongerThanEleven", kHead + "FR 0 LC 1 2 3 4 0 FR 1 LC 1 000000000002 3 4 0",
                 common::StatusCode::FormatError, "2 3 4;|9 101 1;|9 102 2;"},
        ReadCase{"StreamNumberMissing", "SEQ", common::StatusCode::FormatError, kUntouched},
        ReadCase{"StreamNumberNotANumber", "SEQ one 25 3 1 FR 0 LC 0", common::StatusCode::FormatError, kUntouched},
        ReadCase{"StreamNumberThree", "SEQ 3 25 3 1 FR 0 LC 0", common::StatusCode::FormatError, kUntouched},
        ReadCase{"SecondBlockWithBadStreamNumber", kHead + "FR 0 LC 0 SEQ 0 25 3 1",
                 common::StatusCode::FormatError, "|9 101 1;|9 102 2;"},
        ReadCase{"MarkerLineShorterThanItsCount", kHead + "FR 0 LC 2\n2 10 20 0 \n\nFR 1 LC 0\n",
                 common::StatusCode::FormatError, kUntouched},
        ReadCase{"MarkerLineMissingItsLastToken", kHead + "FR 0 LC 1\n2 10 20\n\nFR 1 LC 0\n",
                 common::StatusCode::FormatError, kUntouched},
        ReadCase{"FileEndsInsideAMarker", kHead + "FR 1 LC 1 2 10", common::StatusCode::FormatError, kUntouched},
        ReadCase{"NegativeFrameNumber", kHead + "FR -1 LC 0", common::StatusCode::FormatError, kUntouched},
        ReadCase{"NonNumericFrameNumber", kHead + "FR 1a LC 0", common::StatusCode::FormatError, kUntouched},
        // Formatted extraction takes one sign only.
        ReadCase{"PlusAndMinusSign", kHead + "FR 0 LC 1 2 +-3 4 0", common::StatusCode::FormatError, kUntouched},
        ReadCase{"FrameNumberMissing", kHead + "FR", common::StatusCode::FormatError, kUntouched},
        ReadCase{"NegativeMarkerCount", kHead + "FR 0 LC -1", common::StatusCode::FormatError, kUntouched},
        ReadCase{"HugeCountInATinyFile", kHead + "FR 0 LC 2000000000 1 2 3 0", common::StatusCode::FormatError,
                 kUntouched},
        ReadCase{"CountBeyondInt32", kHead + "FR 0 LC 4294967296", common::StatusCode::FormatError, kUntouched},
        ReadCase{"NonNumericCoordinate", kHead + "FR 2 LC 1 2 xyzzy 4 0", common::StatusCode::FormatError, kUntouched},
        ReadCase{"LargestFrameNumber", kHead + "FR 0 LC 1 2 3 4 0 FR 2147483647 LC 0", common::StatusCode::Overflow,
                 "2 3 4;|9 101 1;|9 102 2;"},
        ReadCase{"FrameNumberBeyondInt32", kHead + "FR 99999999999 LC 0", common::StatusCode::FormatError, kUntouched},
        ReadCase{"OverlongFirstToken", "SEQ" + std::string(5000, '1') + " 25 3 1 FR 0 LC 0",
                 common::StatusCode::Unrecognized, kUntouched},
        ReadCase{"OverlongWordBetweenRecords", kHead + "FR 0 LC 1 2 3 4 0 " + std::string(100000, 'w') + " FR 1 LC 0",
                 common::StatusCode::FormatError, "2 3 4;|9 101 1;|9 102 2;"},
        ReadCase{"BinaryJunkInAMarkerLine", kHead + "FR 1 LC 1 2 \x01\xfe\x7f 4 0", common::StatusCode::FormatError,
                 kUntouched},
        ReadCase{"NulInsideANumber", kHead + "FR 1 LC 1 2 3" + std::string(1, '\0') + "1 4 0",
                 common::StatusCode::FormatError, kUntouched}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Frames 0 to 200 fit, and the record of frame 201 is the first without a list. The load reports
// Overflow there and keeps what it has already stored.
TEST(LabelSequenceFile, LongerStreamLoadsIntoAShorterOneUpToItsLastFrame)
{
    Lists saved(301);
    // Each frame gets its own position, so a record stored in the wrong frame would be noticed.
    for (int f = 0; f <= 300; ++f)
        saved[static_cast<std::size_t>(f)] = {Marker(2, f, 2 * f)};
    // Empty rather than prefilled, so a marker found after the load must have come from the text.
    Lists loaded(201);
    const common::Status outcome = ReadSequence(WriteSequence({&saved, nullptr}), "long.sks", {&loaded, nullptr});
    EXPECT_EQ(outcome.code, common::StatusCode::Overflow);
    EXPECT_EQ(outcome.detail.rfind("long.sks:", 0), 0u);
    for (int f = 0; f <= 200; ++f)
        EXPECT_EQ(loaded[static_cast<std::size_t>(f)][0].x, f);
}

} // namespace
} // namespace markora
