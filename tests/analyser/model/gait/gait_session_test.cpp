#include "analyser/model/gait/gait_report.h"
#include "analyser/model/gait/gait_report_table.h"
#include "tools/walkgen/walk_legs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace analyser::cycles {
namespace {

// One pass of the sample walk: the left leg from camera 1's frame `first`, the right one from
// camera 2's, `frames` long, on one clock or each on its own.
GaitAnalysis Pass(const std::string& name, int first, int frames, bool oneClock = true, double amplitude = 0.7)
{
    walkgen::WalkSettings settings;
    settings.amplitude = amplitude;
    const GaitInput input{static_cast<double>(settings.fps),
                          {{Side::Left, name + "_1.skd", walkgen::TrueLegTrack(walkgen::WalkScene(settings, 1), first + settings.offsetFrames, frames)},
                           {Side::Right, name + "_2.skd", walkgen::TrueLegTrack(walkgen::WalkScene(settings, 2), first, frames)}},
                          oneClock,
                          std::nullopt};
    auto analysis = Analyse(input, {});
    EXPECT_TRUE(analysis.value) << analysis.status.message;
    return analysis.value ? *analysis.value : GaitAnalysis{};
}

double Value(const GaitSummary& summary, const std::string& side, const std::string& name)
{
    return ParameterValue(summary.parameters, side, name).value_or(-1);
}

// The pooled curves and parameters of three passes are those of the cycles computed file by
// file: the counts add up, the means are the cycle-weighted means, the SD pools the spread
// within and between the files.
TEST(Session, PoolsThePassesAsTheFilesGiveThem)
{
    const GaitSession session{{Pass("a", 0, 160), Pass("b", 37, 210), Pass("c", 90, 130)}, {}, {}};
    const auto pooled = SummariseSession(session);
    ASSERT_TRUE(pooled.value) << pooled.status.message;
    std::vector<GaitSummary> single;
    for (const GaitAnalysis& pass : session.passes)
        single.push_back(*Summarise(pass).value);
    for (std::size_t s = 0; s < 2; ++s) {
        const CycleStatistics& all = pooled.value->cycles[s];
        const std::string side = SideCode(all.side);
        for (int a = 0; a < kAngleCount; ++a) {
            int n = 0;
            for (const GaitSummary& one : single)
                n += one.cycles[s].cycles[a];
            ASSERT_EQ(all.cycles[a], n);
            for (int p : {0, 31, 62, 100}) {
                double sum = 0, squares = 0;
                for (const GaitSummary& one : single)
                    sum += one.cycles[s].cycles[a] * one.cycles[s].mean[a][p];
                const double mean = sum / n;
                for (const GaitSummary& one : single) {
                    const CycleStatistics& c = one.cycles[s];
                    squares += (c.cycles[a] - 1) * c.sd[a][p] * c.sd[a][p] + c.cycles[a] * std::pow(c.mean[a][p] - mean, 2);
                }
                EXPECT_NEAR(all.mean[a][p], mean, 1e-9);
                EXPECT_NEAR(all.sd[a][p], std::sqrt(squares / (n - 1)), 1e-9);
            }
        }
        double cycles = 0, time = 0, step = 0, stepCount = 0;
        for (std::size_t i = 0; i < single.size(); ++i) {
            cycles += Value(single[i], side, "cycles");
            time += Value(single[i], side, "cycles") * Value(single[i], side, "stride_time");
            for (const SessionCycle& c : SessionCycles({{session.passes[i]}, {}, {}}))
                if (SideCode(c.side) == side && c.stride.stepTime) {
                    step += *c.stride.stepTime;
                    ++stepCount;
                }
        }
        EXPECT_EQ(Value(*pooled.value, side, "cycles"), cycles);
        EXPECT_NEAR(Value(*pooled.value, side, "stride_time"), time / cycles, 1e-12);
        EXPECT_NEAR(Value(*pooled.value, side, "step_time"), step / stepCount, 1e-12);
    }
    EXPECT_EQ(pooled.value->stepTimeNote, "");
}

// A cycle left out by hand counts nowhere: not in the curves, not in the parameters, and the
// list marks it; the other file's cycle of the same number stays in.
TEST(Session, ExcludedCyclesStayOut)
{
    GaitSession session{{Pass("a", 0, 200), Pass("b", 50, 200)}, {{"a_1.skd", 2}, {"b_2.skd", 1}}, {}};
    ASSERT_EQ(ExclusionProblem(session), "");
    const auto summary = SummariseSession(session);
    ASSERT_TRUE(summary.value);
    const std::vector<SessionCycle> cycles = SessionCycles(session);
    std::vector<CycleCurves> keptLeft;
    int leftOut = 0;
    for (const SessionCycle& c : cycles) {
        const bool named = (c.file == "a_1.skd" && c.number == 2) || (c.file == "b_2.skd" && c.number == 1);
        EXPECT_EQ(c.excluded, named) << c.file << " " << c.number;
        leftOut += c.excluded;
        if (c.side == Side::Left && !c.excluded)
            keptLeft.push_back(CycleCurvesOf(session.passes[c.pass].legs[c.leg].angles, c.stride.start, c.stride.end));
    }
    EXPECT_EQ(leftOut, 2);
    const CycleStatistics expected = StatisticsOf(keptLeft);
    EXPECT_EQ(summary.value->cycles[0].cycles, expected.cycles);
    EXPECT_EQ(summary.value->cycles[0].mean, expected.mean);
    EXPECT_EQ(Value(*summary.value, "L", "cycles") + Value(*summary.value, "R", "cycles") + 2, static_cast<double>(cycles.size()));
    const TextTable list = CycleListTable(cycles);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& row) { return row.back() == "left out"; }), 2);
}

// Exclusions that name no cycle, and sides whose every cycle is left out, are refused.
TEST(Session, ExclusionsThatNameNoCycle)
{
    const GaitSession passes{{Pass("a", 0, 200), Pass("b", 50, 200)}, {}, {}};
    const std::vector<SessionCycle> cycles = SessionCycles(passes);
    const int count = static_cast<int>(std::count_if(cycles.begin(), cycles.end(), [](const SessionCycle& c) { return c.file == "a_1.skd"; }));
    struct Case {
        std::vector<CycleKey> excluded;
        const char* problem;
    };
    const Case cases[] = {
        {{{"z.skd", 1}}, "no pass reads that file"},
        {{{"a_1.skd", count + 1}}, "its cycles are 1 to"},
        {{{"a_1.skd", 0}}, "its cycles are 1 to"},
        {{{"dir/a_1.skd", 1}}, "no pass reads that file"},
    };
    for (const Case& c : cases) {
        GaitSession session = passes;
        session.excluded = c.excluded;
        EXPECT_NE(ExclusionProblem(session).find(c.problem), std::string::npos) << ExclusionProblem(session);
    }
    GaitSession all = passes;
    for (const SessionCycle& c : cycles)
        if (c.side == Side::Right)
            all.excluded.push_back({c.file, c.number});
    const auto refused = SummariseSession(all);
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(refused.status.message, "R: every cycle is left out");
}

// Step time and double support pair the legs only within a pass on one clock; otherwise they
// are n/a and the summary says why.
TEST(Session, StepTimeOnlyOnOneClock)
{
    struct Case {
        GaitSession session;
        bool stepTime;
        const char* note;
    };
    GaitAnalysis leftOnly = Pass("l", 0, 200);
    leftOnly.legs.pop_back();
    const Case cases[] = {
        {{{Pass("a", 0, 200), Pass("b", 40, 200)}, {}, {}}, true, ""},
        {{{Pass("a", 0, 200, false), Pass("b", 40, 200, false)}, {}, {}}, false, "they need both legs on one clock"},
        {{{Pass("a", 0, 200, false), Pass("b", 40, 200, true)}, {}, {}}, true, ""},
        {{{leftOnly}, {}, {}}, false, "they need both legs"},
    };
    for (const Case& c : cases) {
        const auto summary = SummariseSession(c.session);
        ASSERT_TRUE(summary.value);
        EXPECT_EQ(ParameterValue(summary.value->parameters, "L", "step_time").has_value(), c.stepTime);
        EXPECT_EQ(ParameterValue(summary.value->parameters, "L", "double_support").has_value(), c.stepTime);
        EXPECT_NE(summary.value->stepTimeNote.find(c.note), std::string::npos) << summary.value->stepTimeNote;
        EXPECT_EQ(summary.value->stepTimeNote.empty(), c.stepTime);
    }
}

TEST(Session, PassesPairTheFilesInOrder)
{
    struct Case {
        SessionFiles files;
        std::size_t passes;
        const char* problem;
    };
    const Case cases[] = {
        {{{"a", "b"}, {"c", "d"}, true}, 2, ""},
        {{{"a", "b", "e"}, {"c"}, false}, 3, ""},
        {{{"a", "b"}, {"c"}, true}, 0, "2 left and 1 right files"},
        {{{"a", "a"}, {}, false}, 0, "\"a\" is given twice for the left leg"},
        {{{}, {}, false}, 0, "no leg to analyse"},
    };
    for (const Case& c : cases) {
        const auto passes = PassesOf(c.files);
        EXPECT_EQ(passes.value ? passes.value->size() : 0, c.passes);
        EXPECT_NE(passes.status.message.find(c.problem), std::string::npos) << passes.status.message;
    }
    const auto pairs = PassesOf({{"a", "b"}, {"c", "d"}, true});
    EXPECT_EQ(pairs.value->at(1).left, "b");
    EXPECT_EQ(pairs.value->at(1).right, "d");
    EXPECT_TRUE(pairs.value->at(1).sameClock);
}

// Curves made up from a reference with known offsets give the known profile scores: a constant
// offset its size, a ±d alternation d, and the score the RMS of the three.
TEST(ProfileScore, KnownOffsetsGiveKnownScores)
{
    CycleStatistics reference, curves;
    for (int a = 0; a < kAngleCount; ++a) {
        reference.cycles[a] = curves.cycles[a] = 10;
        for (int p = 0; p < kCyclePoints; ++p) {
            const double shape = 20 * std::sin(p * 0.0628) + 5 * a;
            reference.mean[a].push_back(shape);
            reference.sd[a].push_back(3);
            const double offset = a == kHipAngle ? 3 : a == kKneeAngle ? -4 : (p % 2 == 0 ? 12 : -12);
            curves.mean[a].push_back(shape + offset);
            curves.sd[a].push_back(1);
        }
    }
    const ProfileScore score = ProfileScoreOf(curves, reference);
    EXPECT_NEAR(*score.angles[kHipAngle], 3, 1e-12);
    EXPECT_NEAR(*score.angles[kKneeAngle], 4, 1e-12);
    EXPECT_NEAR(*score.angles[kAnkleAngle], 12, 1e-12);
    EXPECT_NEAR(*score.score, std::sqrt((9 + 16 + 144) / 3.0), 1e-12);
    EXPECT_NEAR(*ProfileScoreOf(reference, reference).score, 0, 1e-12);

    GaitSummary summary;
    curves.side = Side::Right;
    summary.cycles.push_back(curves);
    AppendProfileScores(summary, reference);
    EXPECT_NEAR(Value(summary, "R", "gait_profile_score"), *score.score, 1e-12);
    EXPECT_NEAR(Value(summary, "R", "profile_ankle"), 12, 1e-12);

    // An angle missing on either side leaves its bar and the score without a value.
    curves.cycles[kKneeAngle] = 0;
    const ProfileScore partial = ProfileScoreOf(curves, reference);
    EXPECT_FALSE(partial.angles[kKneeAngle]);
    EXPECT_FALSE(partial.score);
    EXPECT_NEAR(*partial.angles[kHipAngle], 3, 1e-12);
}

// A reference built from walkgen's walks scores a further walk of the same gait within 1° of
// its own score, and a walk of another gait well above it.
TEST(Reference, FurtherWalkOfTheSameGaitScoresLikeTheReference)
{
    const GaitSession normal{{Pass("n1", 0, 180), Pass("n2", 23, 180), Pass("n3", 61, 180), Pass("n4", 97, 180)}, {}, {}};
    const auto reference = BuildReference(normal);
    ASSERT_TRUE(reference.value) << reference.status.message;
    EXPECT_EQ(reference.value->walks.size(), 8u);
    const double own = *reference.value->OwnScore().score;
    EXPECT_LT(own, 2);
    for (const auto& [walk, amplitude, near] : {std::tuple{Pass("further", 140, 200), 0.7, true}, std::tuple{Pass("full", 0, 200, true, 1.0), 1.0, false}}) {
        GaitReport report{{{walk}, {}, {}}, *reference.value, {}, {}, {}};
        ASSERT_TRUE(SummariseReport(report).ok());
        for (const char* side : {"L", "R"}) {
            const double score = Value(report.summary, side, "gait_profile_score");
            if (near)
                EXPECT_NEAR(score, own, 1.0) << side << " amplitude " << amplitude;
            else
                EXPECT_GT(score, own + 3) << side << " amplitude " << amplitude;
        }
    }
    const ReferenceParameter* stride = reference.value->Parameter("stride_time");
    ASSERT_NE(stride, nullptr);
    EXPECT_NEAR(*stride->mean, 1.1, 0.02);
    EXPECT_LT(*stride->sd, 0.05);
}

// A leg that repeats the other leg of its pass (Markora's file read as both legs) counts once.
TEST(Reference, RepeatedLegCountsOnce)
{
    GaitAnalysis pass = Pass("m", 0, 200);
    pass.legs[1] = pass.legs[0];
    pass.legs[1].side = Side::Right;
    const auto reference = BuildReference({{pass}, {}, {}});
    ASSERT_TRUE(reference.value);
    EXPECT_EQ(reference.value->walks.size(), 1u);
    EXPECT_EQ(reference.value->curves.cycles[kHipAngle], static_cast<int>(pass.legs[0].events.heelStrikes.size()) - 1);
}

} // namespace
} // namespace analyser::cycles
