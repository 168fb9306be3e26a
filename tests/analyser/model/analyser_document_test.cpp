/*
 * Drives the analyser document through its public calls, with small joint-track files written for
 * each test. The fixture writes a file, adds it as a gait, and the tests then read back ranges,
 * selection, records and messages. Gaits are addressed by index, and an index shifts down when an
 * earlier gait is removed. Several steps build on the state left by the step before, so their
 * order within a test matters.
 */
#include "analyser/model/analyser_document.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

using analyser::AddGaitOutcome;
using analyser::CAnalyserDocument;
using analyser::Graph;
using analyser::RangeStep;
using Kind = AddGaitOutcome::Kind;

class AnalyserDocument : public ::testing::Test {
protected:
    // A joint-track file of `frames` frames at 25 fps whose joints move down by `shift` pixels;
    // `cut` leaves the last frame unfinished.
    std::string Walk(const std::string& name, int frames, int shift = 0, bool cut = false)
    {
        const auto path = dir / name;
        std::ofstream file(path, std::ios::binary);
        file << "25 " << frames << " 0\r\n";
        for (int f = 0; f < frames; ++f) {
            // The ten slots are two halves with the same five positions. In each frame slot s % 5
            // moves down by s % 5 + 1 pixels, so the joints drift apart and the curves are not
            // flat. A cut file stops after five slots of its last frame.
            for (int s = 0; s < 10 && !(cut && f == frames - 1 && s == 5); ++s)
                file << 100 + 12 * (s % 5) + 3 * f << ' ' << 120 + 15 * (s % 5) + f * (s % 5 + 1) + shift << " 0 ";
            file << "\r\n";
        }
        return path.string();
    }

    // A failed ASSERT leaves only this helper; the calling test runs on.
    void Add(const std::string& path) { ASSERT_EQ(document.AddGait(path).kind, Kind::Added) << path; }

    gait::test::TempDir dir;
    CAnalyserDocument document;
};

TEST_F(AnalyserDocument, AddsUpToFourGaitsAndRemovesThemInOrder)
{
    // The lengths 6, 9, 12 and 15 and the shifts 0, 20, 40 and 60 differ, so equal ranges below
    // can't come from equal data.
    for (int g = 0; g < 4; ++g)
        Add(Walk("walk" + std::to_string(g) + ".skd", 6 + 3 * g, 20 * g));
    EXPECT_FALSE(document.CanAddGait());
    // This file is complete and readable, so only the number of gaits can turn it away.
    const AddGaitOutcome fifth = document.AddGait(Walk("fifth.skd", 4));
    EXPECT_EQ(fifth.kind, Kind::Full);
    EXPECT_NE(fifth.message.find("fifth.skd"), std::string::npos) << fifth.message;
    ASSERT_EQ(document.GaitCount(), 4);

    // Every gait of a graph shares the union of their automatic ranges.
    for (int g = 1; g < 4; ++g)
        EXPECT_EQ(document.RangesOf(g), document.RangesOf(0));
    analyser::GaitRanges zoomed = document.RangesOf(1);
    // A time limit of its own marks gait 1, so its ranges can be recognised once removing gait 0
    // has made it index 0.
    zoomed.upper[analyser::kTimeMax] = 0.1;
    document.SetRangesOf(1, zoomed);

    document.Select(0);
    document.RemoveGait(0);
    // Removing the selected gait leaves nothing selected; the selection does not pass to the gait
    // that takes over its index.
    EXPECT_EQ(document.Selected(), -1);
    ASSERT_EQ(document.GaitCount(), 3);
    EXPECT_EQ(document.GaitName(0), (dir / "walk1.skd").string());
    EXPECT_EQ(document.UpperRecords().size(), 3u);
    EXPECT_EQ(document.LowerRecords().size(), 3u);
    EXPECT_EQ(document.RangesOf(0), zoomed) << "the remaining gaits keep their ranges";
    EXPECT_TRUE(document.CanAddGait());
    EXPECT_THROW(document.RemoveGait(3), std::out_of_range);
    EXPECT_THROW(document.GaitName(-1), std::out_of_range);

    // Adding a gait gives every gait fresh common ranges again.
    Add(Walk("again.skd", 6));
    // The limit of 0.1 set above is gone too: a new gait replaces ranges that were set by hand.
    for (int g = 1; g < 4; ++g)
        EXPECT_EQ(document.RangesOf(g), document.RangesOf(0));
}

TEST_F(AnalyserDocument, RefusesAnUnreadableFileAndKeepsAnIncompleteOne)
{
    const AddGaitOutcome missing = document.AddGait((dir / "missing.skd").string());
    EXPECT_EQ(missing.kind, Kind::Refused);
    // A backward search from position 0 can only match at the start, so this tests the prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(missing.message.rfind("The gait was not added.\n", 0), 0u) << missing.message;
    EXPECT_FALSE(document.HasGaits());

    const AddGaitOutcome cut = document.AddGait(Walk("cut.skd", 5, 0, true));
    EXPECT_EQ(cut.kind, Kind::AddedIncomplete);
    EXPECT_TRUE(cut.Added());
    EXPECT_EQ(cut.message.rfind("The gait was added incomplete.\n", 0), 0u) << cut.message;
    ASSERT_EQ(document.GaitCount(), 1);
    // Five frames were announced and the fifth was cut, so four remain.
    EXPECT_EQ(document.UpperRecord(0).FrameCount(), 4u);
}

TEST_F(AnalyserDocument, SelectionChoosesWhatZoomAndReadOutActOn)
{
    Add(Walk("a.skd", 8));
    Add(Walk("b.skd", 12, 30));
    EXPECT_THROW(document.Select(2), std::out_of_range);
    EXPECT_TRUE(document.ReadoutAvailable());
    // The test has selected nothing yet. While all ranges are equal the read-out falls back to
    // gait 0; once they differ, as below, it needs a selection.
    EXPECT_EQ(document.ReadoutGait(), 0);

    // Off the graphs nothing changes.
    document.ApplyStep(5, 5, {RangeStep::Kind::ZoomIn, 5, 5});
    EXPECT_EQ(document.RangesOf(0), document.RangesOf(1));

    // A zoom in the upper graph on the selected gait: all of it there, its time below.
    const analyser::GaitRanges before = document.RangesOf(1);
    document.Select(1);
    document.ApplyStep(300, 150, {RangeStep::Kind::ZoomIn, 300, 150});
    const analyser::GaitRanges after = document.RangesOf(1);
    EXPECT_NE(after.upper[analyser::kValueMin], before.upper[analyser::kValueMin]);
    EXPECT_NE(after.lower[analyser::kTimeMin], before.lower[analyser::kTimeMin]);
    EXPECT_EQ(after.lower[analyser::kValueMin], before.lower[analyser::kValueMin]);
    // The copy was taken from gait 1, but gait 0 had the same ranges then, so it also shows that
    // the unselected gait was left alone.
    EXPECT_EQ(document.RangesOf(0), before);

    EXPECT_FALSE(document.AllRangesEqual());
    EXPECT_TRUE(document.ReadoutAvailable());
    EXPECT_EQ(document.ReadoutGait(), 1);
    EXPECT_EQ(document.Readout(300, 150).rfind("t: ", 0), 0u);
    EXPECT_EQ(document.Readout(5, 5), "");
    document.Select(-1);
    EXPECT_FALSE(document.ReadoutAvailable());
    EXPECT_EQ(document.ReadoutGait(), -1);
    EXPECT_EQ(document.Readout(300, 150), "");

    // Works with nothing selected: the reset covers both gaits.
    document.ResetRanges();
    EXPECT_TRUE(document.AllRangesEqual());
}

TEST_F(AnalyserDocument, MouseModesZoomAndPan)
{
    using analyser::InteractionMode;
    Add(Walk("a.skd", 12));
    const analyser::GaitRanges automatic = document.RangesOf(0);

    // Arrow: a press starts a pan that the ranges follow, and the release ends it.
    EXPECT_EQ(document.Mode(), InteractionMode::Arrow);
    document.Press({300, 150});
    EXPECT_TRUE(document.Panning());
    // Dragging 10 pixels to the left brings later times into view, so the lower time limit rises.
    // The anchor moves along to the new point.
    document.PanTo({290, 150});
    EXPECT_EQ(document.Anchor(), (analyser::Point{290, 150}));
    EXPECT_GT(document.RangesOf(0).upper[analyser::kTimeMin], automatic.upper[analyser::kTimeMin]);
    EXPECT_EQ(document.RangesOf(0).lower[analyser::kTimeMin], document.RangesOf(0).upper[analyser::kTimeMin]);
    document.Release({290, 150});
    EXPECT_EQ(document.Mode(), InteractionMode::Arrow);
    EXPECT_FALSE(document.DragArmed());

    // ZoomIn: a rubber band across both graphs changes nothing; one inside a graph zooms to it.
    document.ResetRanges();
    document.SetMode(InteractionMode::ZoomIn);
    document.Press({200, 100});
    EXPECT_TRUE(document.RubberBanding());
    // The band starts in the upper graph and ends at y = 400, outside it. The second band below
    // starts at the same point but ends at y = 200, still inside.
    document.Release({400, 400});
    EXPECT_FALSE(document.DragArmed());
    EXPECT_EQ(document.RangesOf(0), automatic);
    document.Press({200, 100});
    document.Release({400, 200});
    const analyser::GaitRanges zoomed = document.RangesOf(0);
    EXPECT_LT(zoomed.upper[analyser::kTimeMax] - zoomed.upper[analyser::kTimeMin],
              automatic.upper[analyser::kTimeMax] - automatic.upper[analyser::kTimeMin]);
    // The mode outlasts the zoom, so further bands can follow without setting it again.
    EXPECT_EQ(document.Mode(), InteractionMode::ZoomIn);

    // ZoomOut zooms out at the press itself, with no drag.
    document.SetMode(InteractionMode::ZoomOut);
    document.Press({300, 150});
    EXPECT_FALSE(document.DragArmed());
    // Compared with the zoomed span, not the automatic one: the press only has to widen what the
    // band had narrowed.
    EXPECT_GT(document.RangesOf(0).upper[analyser::kTimeMax] - document.RangesOf(0).upper[analyser::kTimeMin],
              zoomed.upper[analyser::kTimeMax] - zoomed.upper[analyser::kTimeMin]);
}

TEST_F(AnalyserDocument, VisibilityIsTheTwentyEightFlags)
{
    EXPECT_EQ(analyser::FormatVisibility(document.Visibility()), std::string(28, '0'));
    document.SetVisibility(analyser::ParseVisibility(analyser::kDefaultVisibility));
    EXPECT_EQ(analyser::FormatVisibility(document.Visibility()), analyser::kDefaultVisibility);

    // ToggleCurve takes a position among the graph's curves, so UR number 3 is converted first;
    // UrVisible below takes the number itself.
    document.ToggleCurve(Graph::Lower, analyser::UrCurveIndex(3));
    document.ToggleCurve(Graph::Upper, 9);
    EXPECT_EQ(analyser::FormatVisibility(document.Visibility()), "1111100001101011111000001011");
    EXPECT_TRUE(document.CurveVisible(Graph::Upper, 9));
    EXPECT_TRUE(document.LowerPanel().UrVisible(3));
    EXPECT_THROW(document.ToggleCurve(Graph::Upper, analyser::kGraphCurves), std::out_of_range);
    EXPECT_THROW(document.CurveVisible(Graph::Lower, -1), std::out_of_range);
}

TEST_F(AnalyserDocument, TableRowsAreTheGaitsFrames)
{
    Add(Walk("a.skd", 3));
    Add(Walk("b.skd", 5, 10));
    const auto rows = document.TableRows(1);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows, analyser::ValueTableRows(document.UpperRecord(1), document.LowerRecord(1)));
    // Slot 0 of frame 0 lies at 120 plus the shift of 10. Gait 0 would give 120, so the value also
    // shows which gait the rows came from.
    EXPECT_EQ(rows[0][0], "130");
    EXPECT_EQ(rows[0][20], "--");
    EXPECT_THROW(document.TableRows(2), std::out_of_range);
}

} // namespace
