/*
 * Checks the gait analysis from joint tracks to summary and table against a generated walk whose
 * events and angles are known. The helpers build the two-leg input and the matching truth, and
 * they have to use the same settings and the same first frame for each camera, or indexes would no
 * longer line up. The tests then run Analyse, pass its value on to Summarise or KinematicsTable,
 * and compare. Analyse and Summarise return an optional value with a status message, so each value
 * is checked before use.
 */
#include "analyser/model/gait/gait_analysis.h"
#include "analyser/model/gait/gait_tables.h"
#include "tools/walkgen/gait_event_truth.h"
#include "tools/walkgen/walk_legs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace analyser::cycles {
namespace {

// The sample walk's left leg (camera 1, walking to the right) and right leg (camera 2, walking
// to the left), both on the real clock from the moment camera 2 starts.
GaitInput SampleWalk(int frames)
{
    const walkgen::WalkSettings settings;
    const walkgen::WalkScene one(settings, 1), two(settings, 2);
    // Camera 1's track begins offsetFrames into its recording and camera 2's at 0, so index 0 is
    // the same moment in both. The closing nullopt leaves the pixels without a scale, which is why
    // lengths and speeds are expected to be absent.
    return {static_cast<double>(settings.fps),
            {{Side::Left, "walk1", walkgen::TrueLegTrack(one, settings.offsetFrames, frames)},
             {Side::Right, "walk2", walkgen::TrueLegTrack(two, 0, frames)}},
            true,
            std::nullopt};
}

// The true events' frames on that clock.
std::vector<long> TrueFrames(int camera, int frames, bool heelStrike)
{
    const walkgen::WalkSettings settings;
    const int first = camera == 1 ? settings.offsetFrames : 0;
    std::vector<long> out;
    // Events are asked for up to first + frames because they are numbered from the camera's own
    // start. Those before the shared start are dropped and the rest moved: with first = 10, an
    // event at 37.6 becomes 38 - 10 = 28.
    for (const walkgen::TrueEvent& e : walkgen::TrueEvents(settings, camera, first + frames))
        if (e.heelStrike == heelStrike && e.frame >= first)
            out.push_back(std::lround(e.frame) - first);
    return out;
}

// The true angles of the leg's frames on that clock.
std::vector<SagittalAngles> TrueAngles(int camera, int frames)
{
    const walkgen::WalkSettings settings;
    const walkgen::WalkScene scene(settings, camera);
    const int first = camera == 1 ? settings.offsetFrames : 0;
    std::vector<SagittalAngles> angles;
    for (int f = first; f < first + frames; ++f) {
        const walkgen::JointAngles a = scene.Truth(f).angles;
        angles.push_back({a.hip, a.knee, a.ankle});
    }
    return angles;
}

// Every detected event lies within one frame of a true one, and every true event away from
// the ends of the recording is found.
TEST(SampleWalk, EventsMatchTheTruth)
{
    const int frames = 250;
    const auto analysis = Analyse(SampleWalk(frames), {});
    ASSERT_TRUE(analysis.value) << analysis.status.message;
    for (const LegAnalysis& leg : analysis.value->legs) {
        const int camera = leg.side == Side::Left ? 1 : 2;
        for (const bool heelStrike : {true, false}) {
            const std::vector<int>& found = heelStrike ? leg.events.heelStrikes : leg.events.toeOffs;
            const std::vector<long> truth = TrueFrames(camera, frames, heelStrike);
            for (int f : found) {
                // Starts at the recording's length, so an empty truth list fails the check below
                // instead of passing unnoticed.
                long nearest = frames;
                for (long t : truth)
                    nearest = std::min(nearest, std::abs(f - t));
                EXPECT_LE(nearest, 1) << SideCode(leg.side) << (heelStrike ? " heel strike " : " toe-off ") << f;
            }
            int inside = 0;
            for (long t : truth)
                inside += t > 8 && t < frames - 9;
            EXPECT_GE(static_cast<int>(found.size()), inside) << SideCode(leg.side);
        }
    }
}

// The filtered angles of every frame lie within 2° RMS of the truth (the ankle after its
// constant placement offset), and so do the mean cycles of the truth over the same strides;
// the stride time is within 1 %.
TEST(SampleWalk, AnglesCyclesAndStrideTimeMatchTheTruth)
{
    const walkgen::WalkSettings settings;
    const int frames = 250;
    const auto analysis = Analyse(SampleWalk(frames), {});
    ASSERT_TRUE(analysis.value) << analysis.status.message;
    const auto summary = Summarise(*analysis.value);
    ASSERT_TRUE(summary.value) << summary.status.message;
    for (std::size_t l = 0; l < 2; ++l) {
        const LegAnalysis& leg = analysis.value->legs[l];
        // Leg 0 is the left one because SampleWalk lists it first, so it takes camera 1's truth.
        const std::vector<SagittalAngles> truth = TrueAngles(l == 0 ? 1 : 2, frames);
        // The mean difference is taken out before the ankle is judged. A constant 3° would
        // otherwise give an RMS of 3 and fail the limit of 2, even with a perfect curve shape.
        double offset = 0;
        for (int f = 0; f < frames; ++f)
            offset += (leg.angles[f].ankle - truth[f].ankle) / frames;
        double hip = 0, knee = 0, ankle = 0;
        for (int f = 0; f < frames; ++f) {
            hip += std::pow(leg.angles[f].hip - truth[f].hip, 2) / frames;
            knee += std::pow(leg.angles[f].knee - truth[f].knee, 2) / frames;
            ankle += std::pow(leg.angles[f].ankle - offset - truth[f].ankle, 2) / frames;
        }
        EXPECT_LT(std::sqrt(hip), 2.0) << l;
        EXPECT_LT(std::sqrt(knee), 2.0) << l;
        EXPECT_LT(std::sqrt(ankle), 2.0) << l;

        const CycleStatistics& c = summary.value->cycles[l];
        // The truth is cut at the detected heel strikes, not the true ones, so both sides average
        // the same strides and the difference shows angle errors alone.
        const CycleStatistics t = CycleStatisticsOf(truth, leg.events.heelStrikes);
        // Seven cycles take eight heel strikes, as each cycle runs from one strike to the next.
        EXPECT_GE(c.cycles[kHipAngle], 7);
        for (int a = 0; a < kAngleCount; ++a) {
            ASSERT_EQ(c.cycles[a], t.cycles[a]);
            double squares = 0;
            for (int p = 0; p < kCyclePoints; ++p)
                squares += std::pow(c.mean[a][p] - (a == kAnkleAngle ? offset : 0) - t.mean[a][p], 2) / kCyclePoints;
            EXPECT_LT(std::sqrt(squares), 2.0) << l << " angle " << a;
        }
    }
    for (const GaitParameter& p : summary.value->parameters) {
        if (p.name == "stride_time") {
            EXPECT_NEAR(*p.value, settings.cycleSeconds, 0.01 * settings.cycleSeconds) << p.side;
        } else if (p.name == "step_time") {
            // A step is half a cycle here. The tolerance is 2 % of the whole cycle, which is 4 %
            // of the step.
            EXPECT_NEAR(*p.value, settings.cycleSeconds / 2, 0.02 * settings.cycleSeconds) << p.side;
        } else if (p.name == "stride_length" || p.name == "speed") {
            EXPECT_FALSE(p.value) << "pixels are not calibrated";
        }
    }
}

// Too little data is refused with a message that names the leg and what is missing.
TEST(GaitAnalysis, TooLittleDataIsNamed)
{
    struct Case {
        const char* what;
        GaitInput input;
        GaitOptions options;
        const char* message;
    };
    GaitInput oneFrame = SampleWalk(1);
    GaitInput noHeel = SampleWalk(100);
    // A default point counts as missing, so this removes the right heel and leaves the other
    // joints in place.
    for (auto& p : noHeel.legs[1].track.joints[kHeel])
        p = {};
    // Every joint stays where it was in the first frame. The angles remain computable, so Analyse
    // succeeds and only Summarise, which needs heel strikes, refuses.
    GaitInput standing = SampleWalk(100);
    for (LegInput& leg : standing.legs)
        for (auto& joint : leg.track.joints)
            for (auto& p : joint)
                p = joint.front();
    GaitInput noLegs;
    // The options start with the filter's cut-off and the neutral frame. 13 is above half the
    // frame rate of 25, and frame 100 is one past the last of 100 frames, 0 to 99.
    const Case cases[] = {
        {"one frame", oneFrame, {}, "L (walk1): 1 frame(s) only"},
        {"no heel", noHeel, {}, "R (walk2): the heel is missing in every frame"},
        {"no legs", noLegs, {}, "no leg to analyse"},
        {"cut-off", SampleWalk(100), {13, std::nullopt, 0}, "cannot filter at 13"},
        {"neutral frame", SampleWalk(100), {6, 100, 0}, "L (walk1): no ankle angle in the neutral frame 100"},
    };
    for (const Case& c : cases) {
        const auto analysis = Analyse(c.input, c.options);
        EXPECT_FALSE(analysis.value) << c.what;
        EXPECT_NE(analysis.status.message.find(c.message), std::string::npos) << c.what << ": " << analysis.status.message;
    }
    const auto still = Analyse(standing, {});
    ASSERT_TRUE(still.value) << still.status.message;
    const auto summary = Summarise(*still.value);
    EXPECT_FALSE(summary.value);
    EXPECT_NE(summary.status.message.find("L (walk1): no complete gait cycle: 0 heel strike(s)"), std::string::npos) << summary.status.message;
}

// The neutral frame's ankle angle becomes zero; the tables carry it.
TEST(GaitAnalysis, NeutralFrameZeroesTheAnkle)
{
    const auto analysis = Analyse(SampleWalk(60), {6, 20, 0});
    ASSERT_TRUE(analysis.value) << analysis.status.message;
    for (const LegAnalysis& leg : analysis.value->legs)
        EXPECT_NEAR(leg.angles[20].ankle, 0, 1e-9);
    const TextTable kinematics = KinematicsTable(*analysis.value);
    // One header row, then 60 frames for each of the two legs.
    ASSERT_EQ(kinematics.size(), 1 + 2 * 60u);
    // Row 21 is frame 20 of the left leg, after the header, at 20 / 25 = 0.800 s. Cells 3 and 4
    // are compared with themselves, so only the frame, time, side and zeroed ankle are really
    // tested.
    EXPECT_EQ(kinematics[21], (std::vector<std::string>{"20", "0.800", "L", kinematics[21][3], kinematics[21][4], "0.000"}));
}

} // namespace
} // namespace analyser::cycles
