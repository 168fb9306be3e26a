/*
 * Checks the key=value text layer first, then the detection settings stored through it in a
 * sidecar next to a label file. Saving merges the settings into whatever keys the sidecar already
 * has, and loading either takes a consistent set or leaves the caller's settings alone. The tests
 * therefore look at both sides: the exact text on disk and the settings read back from it.
 */
#include "markora/model/detection_sidecar.h"
#include "markora/model/key_value_file.h"

#include "support/temp_dir.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

#include <fstream>

namespace markora {
namespace {

using gait::test::FileText;

void Write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(KeyValueFile, ParsesLinesAndNamesTheLineOfAFault)
{
    KeyValues values;
    // CRLF endings and blank lines are dropped, and a line splits at its first '=', so a=x=y has
    // the key a and the value x=y. An empty value is allowed, an empty key is not.
    ASSERT_TRUE(ParseKeyValues("b=2\r\n\na=x=y\nempty=\n", "f", values));
    EXPECT_EQ(values, (KeyValues{{"a", "x=y"}, {"b", "2"}, {"empty", ""}}));
    EXPECT_EQ(FormatKeyValues(values), "a=x=y\nb=2\nempty=\n");

    struct Case {
        const char* text;
        const char* detail;
    };
    for (const Case& c : {Case{"a=1\nno equals\n", "f, line 2: no key=value"},
                          Case{"=1\n", "f, line 1: no key before ="},
                          Case{"a=1\r\n\r\na=2\r\n", "f, line 3: key given twice"},
                          Case{"a\rb=1\n", "f, line 1: carriage return inside the line"}}) {
        KeyValues kept{{"k", "v"}};
        const common::Status outcome = ParseKeyValues(c.text, "f", kept);
        EXPECT_EQ(outcome.code, common::StatusCode::FormatError) << c.text;
        EXPECT_EQ(outcome.detail, c.detail);
        EXPECT_EQ(kept, (KeyValues{{"k", "v"}})) << "nothing half-parsed";
    }
    // Neither pair could be read back: a=b with 1 would come out as key a with value b=1, and the
    // line break would leave a second line without '='.
    EXPECT_THROW(FormatKeyValues({{"a=b", "1"}}), std::invalid_argument);
    EXPECT_THROW(FormatKeyValues({{"a", "1\n2"}}), std::invalid_argument);
}

TEST(DetectionSidecar, RoundTripsBesideTheLabelFileAndKeepsOtherKeys)
{
    gait::test::TempDir dir;
    const std::filesystem::path labels = dir.path() / "walk.sks";
    EXPECT_EQ(SidecarPath(labels), dir.path() / "walk.sks.detect");
    // A key that isn't a detection setting is there before the first save, so every later save has
    // to carry it along.
    Write(SidecarPath(labels), "calibration1=0.25\n");

    DetectionSettings saved;
    saved.robust = true;
    saved.threshold = 97;
    saved.minArea = 8;
    saved.maxArea = 900;
    saved.minRoundness = 0.65;
    saved.roi = PixelRect{10, 20, 300, 200};
    ASSERT_TRUE(SaveDetectionSidecar(labels, saved));
    // Keys come out sorted whatever order the settings were assigned in, which lets the whole text
    // be compared.
    EXPECT_EQ(FileText(SidecarPath(labels)), "calibration1=0.25\nmax_area=900\nmin_area=8\nmin_roundness=0.65\n"
                                          "robust=1\nroi=10,20,300,200\nthreshold=97\n");
    DetectionSettings loaded;
    ASSERT_TRUE(LoadDetectionSidecar(labels, loaded));
    EXPECT_EQ(loaded, saved);

    // Areas to ignore, per stream; a stream without any has no key.
    saved.ignore[1] = {PixelRect{5, 6, 7, 8}, PixelRect{100, 0, 20, 40}};
    ASSERT_TRUE(SaveDetectionSidecar(labels, saved));
    // Stream indices start at 0 in the settings and at 1 in the keys, so ignore[1] becomes
    // ignore2. Rectangles are parted by semicolons, their four numbers by commas. The line breaks
    // around the search text make it match a whole line.
    EXPECT_NE(FileText(SidecarPath(labels)).find("\nignore2=5,6,7,8;100,0,20,40\n"), std::string::npos);
    EXPECT_EQ(FileText(SidecarPath(labels)).find("ignore1"), std::string::npos);
    ASSERT_TRUE(LoadDetectionSidecar(labels, loaded));
    EXPECT_EQ(loaded, saved);

    // A picked marker colour has its key, which red, the default, drops again.
    saved.colour = MarkerColour::Picked(40, 200, 60);
    ASSERT_TRUE(SaveDetectionSidecar(labels, saved));
    EXPECT_NE(FileText(SidecarPath(labels)).find("\nmarker_colour=pick:40,200,60\n"), std::string::npos);
    ASSERT_TRUE(LoadDetectionSidecar(labels, loaded));
    EXPECT_EQ(loaded, saved);

    // Back to the defaults: an automatic threshold, no region, no areas and red markers.
    ASSERT_TRUE(SaveDetectionSidecar(labels, DetectionSettings{}));
    // The target still holds the region, areas and picked colour from before. Equality with the
    // defaults shows that a load also resets a setting whose key is gone, such as marker_colour.
    ASSERT_TRUE(LoadDetectionSidecar(labels, loaded));
    EXPECT_EQ(loaded, DetectionSettings{});
    EXPECT_NE(FileText(SidecarPath(labels)).find("calibration1=0.25\n"), std::string::npos);
    EXPECT_EQ(FileText(SidecarPath(labels)).find("marker_colour"), std::string::npos);
}

// What the fuzzer found: settings that a save did not give back as they were loaded.
TEST(DetectionSidecar, WhatIsLoadedIsSavedSoThatItLoadsTheSame)
{
    gait::test::TempDir dir;
    const std::filesystem::path labels = dir.path() / "walk.sks";
    struct Case {
        const char* text;
        const char* written;  // the line min_roundness takes in the saved sidecar
    };
    // Keys with bytes outside ASCII are unknown keys, not faults, so min_area stays unset in the
    // first case. Roundness is written with a leading zero, at least two decimals, and as many
    // more as the value needs: .5 becomes 0.50, while 0.123456789 keeps its nine digits.
    const Case cases[] = {
        {"calibration1=0.25\nmax_area=450\nmin_\xd4rea=8\nmin_roundness=.065\nrobust=1\n", "min_roundness=0.065\n"},
        {"min_roundness=0.123456789\n", "min_roundness=0.123456789\n"},
        {"min_roundness=.5\nm\xe9thode=1\n", "min_roundness=0.50\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(SidecarPath(labels), c.text);
        DetectionSettings loaded;
        ASSERT_TRUE(LoadDetectionSidecar(labels, loaded));
        // This saves over the sidecar just loaded, so unknown keys go through the merge as well.
        ASSERT_TRUE(SaveDetectionSidecar(labels, loaded));
        EXPECT_NE(FileText(SidecarPath(labels)).find(c.written), std::string::npos) << FileText(SidecarPath(labels));
        DetectionSettings again;
        ASSERT_TRUE(LoadDetectionSidecar(labels, again));
        EXPECT_EQ(again, loaded);
    }
}

// No sidecar, or one without detection keys, changes nothing; a damaged one is told naming
// the file, and none of its settings are taken, not even the good ones before the fault.
TEST(DetectionSidecar, DamagedSidecarIsToldAndNothingOfItIsTaken)
{
    gait::test::TempDir dir;
    const std::filesystem::path labels = dir.path() / "walk.sks";
    DetectionSettings current;
    current.robust = true;
    current.threshold = 50;
    const DetectionSettings before = current;
    // No sidecar exists yet; this counts as success, not as a read error.
    EXPECT_TRUE(LoadDetectionSidecar(labels, current));
    Write(SidecarPath(labels), "calibration1=3\n");
    EXPECT_TRUE(LoadDetectionSidecar(labels, current));
    EXPECT_EQ(current, before);

    // Values just outside a limit stand beside malformed ones: thresholds 0 and 256 are both
    // refused, as is a minimum area above the maximum. Several texts begin with a valid robust=0;
    // since current.robust is true, taking that line before meeting the fault would show in the
    // comparison.
    for (const char* text : {"robust=0\nthreshold=0\n", "robust=0\nthreshold=256\n", "threshold=many\n", "robust=yes\n",
                             "min_area=0\n", "min_area=50\nmax_area=10\n", "min_roundness=1.5\n", "min_roundness=nan\n", "roi=1,2,3\n",
                             "roi=-1,0,5,5\n", "roi=0,0,0,5\n",
                             "ignore1=1,2,3,4;\n", "ignore2=1,2,3,4;5,6,7\n", "ignore1=\n", "robust=0\nrobust\n", "\x01\x02 binary\n",
                             "marker_colour=blue\n", "marker_colour=pick:1,2\n"}) {
        Write(SidecarPath(labels), text);
        const common::Status outcome = LoadDetectionSidecar(labels, current);
        EXPECT_EQ(outcome.code, common::StatusCode::FormatError) << text;
        EXPECT_NE(outcome.detail.find("walk.sks.detect"), std::string::npos) << outcome.detail;
        EXPECT_EQ(current, before) << text;
    }
}

} // namespace
} // namespace markora
