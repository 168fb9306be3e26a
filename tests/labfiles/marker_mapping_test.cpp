/*
 * Checks how the joints of the two legs are matched with the marker names of a recording. A
 * mapping is found by a preset from the names alone or is read from a text of JOINT=MARKER lines;
 * resolving then replaces its names by the spelling the recording uses. The tests compare mappings
 * through MappingText, which lists just the mapped joints, left leg before right.
 */
#include "labfiles/marker_mapping.h"

#include <gtest/gtest.h>

namespace labfiles {
namespace {

// Each preset by the names labs' marker sets use, with markers no joint takes beside them.
TEST(MarkerMapping, PresetsFindTheJointsAmongOtherMarkers)
{
    // The order of the names can matter: L.GTR and the later "l gtr" both fit the hip and the
    // first is taken. For the toes the preset's own preference decides instead, so L.MT2 wins
    // although L.MT1 stands before it.
    const struct {
        std::vector<std::string> names;
        std::string preset;  ///< empty: no preset matches
        std::string mapping;
    } cases[] = {
        {{"LASI", "RASI", "LPSI", "LTHI", "LKNE", "LTIB", "LANK", "LHEE", "LTOE", "RKNE", "RANK", "RHEE", "RTOE"},
         "anterior iliac spine",
         "L_HIP=LASI, L_KNEE=LKNE, L_ANKLE=LANK, L_HEEL=LHEE, L_TOES=LTOE, R_HIP=RASI, R_KNEE=RKNE, R_ANKLE=RANK, R_HEEL=RHEE, R_TOES=RTOE"},
        // The hip at the trochanter wins over the iliac spine; toes at the first metatarsal
        // before the fifth.
        {{"L_IAS", "L_FTC", "L_FLE", "L_FME", "L_FAL", "L_FCC", "L_FM5", "L_FM1"},
         "greater trochanter",
         "L_HIP=L_FTC, L_KNEE=L_FLE, L_ANKLE=L_FAL, L_HEEL=L_FCC, L_TOES=L_FM1"},
        {{"Subject:RASI", "Subject:RKNE", "Subject:RANK", "Subject:RHEE", "Subject:RTOE", "Subject:LASI"},
         "anterior iliac spine",
         "R_HIP=Subject:RASI, R_KNEE=Subject:RKNE, R_ANKLE=Subject:RANK, R_HEEL=Subject:RHEE, R_TOES=Subject:RTOE"},
        {{"r_asis", "r_knjntln", "r_ankle", "r_heel", "r_toe", "r_tubtib"},
         "anterior iliac spine",
         "R_HIP=r_asis, R_KNEE=r_knjntln, R_ANKLE=r_ankle, R_HEEL=r_heel, R_TOES=r_toe"},
        {{"L.GTR", "L.Knee", "L.Ankle", "L.Heel", "L.MT1", "L.MT2", "l gtr"},
         "greater trochanter",
         "L_HIP=L.GTR, L_KNEE=L.Knee, L_ANKLE=L.Ankle, L_HEEL=L.Heel, L_TOES=L.MT2"},
        {{"l troc", "l kjl", "l lma", "l cal", "l met"}, "greater trochanter", "L_HIP=l troc, L_KNEE=l kjl, L_ANKLE=l lma, L_HEEL=l cal, L_TOES=l met"},
        // The suite's own names come first, whatever else the file holds; an incomplete
        // side is left out.
        {{"LASI", "L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES", "R_HIP"},
         std::string(kOwnNames),
         "L_HIP=L_HIP, L_KNEE=L_KNEE, L_ANKLE=L_ANKLE, L_HEEL=L_HEEL, L_TOES=L_TOES"},
        {{"LASI", "LKNE", "LANK", "LHEE"}, "", ""},
        {{"R.ASIS", "R.Thigh.Upper", "R.Shank.Upper", "R.Heel", "R.Toe.Tip"}, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<MarkerMapping> found = MatchMarkerPreset(c.names);
        // This has to stop the test on a mismatch, because found is dereferenced below whenever it
        // holds a value.
        ASSERT_EQ(found.has_value(), !c.preset.empty()) << c.mapping << c.names.front();
        if (!found)
            continue;
        EXPECT_EQ(found->preset, c.preset);
        EXPECT_EQ(MappingText(*found), c.mapping);
    }
}

TEST(MarkerMapping, AFileOfJointAndMarkerLines)
{
    // One text holds what the parser must put up with: a comment line, a comment after a marker, a
    // blank line, spaces around the equals sign, and CRLF beside LF.
    const auto read = ParseMarkerMapping("# Plug-in Gait, left leg\r\nL_HIP = LASI\nL_KNEE=LKNE\nL_ANKLE=LANK  # lateral\n\nL_HEEL=LHEE\nL_TOES=LTOE\n", "set.txt");
    ASSERT_TRUE(read.value) << read.status.message;
    EXPECT_EQ(MappingText(*read.value), "L_HIP=LASI, L_KNEE=LKNE, L_ANKLE=LANK, L_HEEL=LHEE, L_TOES=LTOE");
    // A mapping read from a file belongs to no preset.
    EXPECT_TRUE(read.value->preset.empty());

    // The second and third texts are wrong only in their second line, which shows that the count
    // of lines is right. An incomplete leg is no fault of a single line, so that message gives the
    // file alone.
    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {"L_HIP LASI\n", "set.txt: line 1 is not JOINT=MARKER"},
        {"L_HIP=LASI\nL_PELVIS=X\n", "set.txt: line 2: \"L_PELVIS\" is none of the joints"},
        {"L_HIP=LASI\nL_HIP=LGTR\n", "set.txt: line 2: L_HIP is given twice"},
        {"L_HIP=LASI\nL_KNEE=LKNE\n", "set.txt: a leg needs all five joints"},
        {"", "the file maps none"},
    };
    for (const auto& c : bad) {
        const auto refused = ParseMarkerMapping(c.text, "set.txt");
        EXPECT_FALSE(refused.value) << c.text;
        EXPECT_NE(refused.status.message.find(c.says), std::string::npos) << refused.status.message;
    }
}

TEST(MarkerMapping, AMappingTakesTheFilesSpellingOrNamesWhatIsMissing)
{
    MarkerMapping mapping;
    // There are ten places, one per joint: the first five are the left leg from hip to toes, and
    // the right leg stays unmapped.
    mapping.markers = {"LASI", "LKNE", "LANK", "LHEE", "LTOE", "", "", "", "", ""};
    // The names differ from those asked for by a prefix up to the colon, by case or by a dot. They
    // match all the same, and the result keeps the recording's spelling, so that a later lookup by
    // exact name finds them.
    const std::vector<std::string> names{"Pat:lasi", "Pat:LKNE", "Pat:L.ANK", "LHEE", "LTOE"};
    const auto resolved = ResolveMarkerMapping(mapping, names, "walk.c3d");
    ASSERT_TRUE(resolved.value) << resolved.status.message;
    EXPECT_EQ(MappingText(*resolved.value), "L_HIP=Pat:lasi, L_KNEE=Pat:LKNE, L_ANKLE=Pat:L.ANK, L_HEEL=LHEE, L_TOES=LTOE");

    // Place 4 is L_TOES. The recording does have LTOE, but a marker asked for by name is not
    // replaced by another for the same joint; the message lists the names to choose from.
    mapping.markers[4] = "LMT2";
    const auto missing = ResolveMarkerMapping(mapping, names, "walk.c3d");
    EXPECT_FALSE(missing.value);
    EXPECT_EQ(missing.status.message, "walk.c3d: no marker \"LMT2\"; the file names Pat:lasi, Pat:LKNE, Pat:L.ANK, LHEE, LTOE");
}

} // namespace
} // namespace labfiles
