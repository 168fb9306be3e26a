#include "analyser/model/gait/gait_analysis.h"
#include "analyser/model/gait/gait_tables.h"
#include "analyser/model/gait/joint_track_legs.h"
#include "labfiles/c3d_file.h"
#include "labfiles/lab_file.h"
#include "labfiles/real_lab_files.h"
#include "labfiles/trc_file.h"
#include "support/temp_dir.h"
#include "tools/walkgen/walk_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace analyser::cycles {
namespace {

constexpr double kPixelsPerMetre = 350;  // the sample's camera 1
constexpr double kSpeed = 1.2;           // metres per second over ground

// The sample walk's left leg taken off the treadmill: walking over ground at kSpeed, in lab
// metres (X forward, Y up), as a two-sided lab file would hold it; the heel is not seen in
// frames 100–104.
labfiles::LabData OverGround(int frames)
{
    const walkgen::WalkSettings settings;
    const walkgen::WalkScene scene(settings, 1);
    labfiles::LabData data;
    data.frameRate = settings.fps;
    data.unit = labfiles::LengthUnit::Metres;
    data.markers = {"L_HIP", "L_KNEE", "L_ANKLE", "L_HEEL", "L_TOES", "R_HIP", "R_KNEE", "R_ANKLE", "R_HEEL", "R_TOES"};
    data.frameCount = static_cast<std::size_t>(frames);
    for (int f = 0; f < frames; ++f) {
        const walkgen::FrameTruth t = scene.Truth(f);
        for (int side = 0; side < 2; ++side)
            for (int m = 0; m < walkgen::kMarkerCount; ++m) {
                const bool gap = m == walkgen::kHeelMarker && f >= 100 && f < 105;
                if (gap)
                    data.samples.emplace_back();
                else
                    data.samples.push_back(common::Point3<double>{t.markers[m].x / kPixelsPerMetre + kSpeed * f / settings.fps,
                                                              (settings.height - t.markers[m].y) / kPixelsPerMetre, 0});
            }
    }
    return data;
}

// A TRC or C3D file in metres is calibrated data: stride length and speed come out in metres;
// the gap stays a gap (no ankle angle there) and costs the analysis nothing else.
TEST(LabFileLegs, MetresGiveStrideLengthAndSpeed)
{
    const gait::test::TempDir folder;
    const labfiles::LabData data = OverGround(250);
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "walk.trc", data).ok());
    ASSERT_TRUE(labfiles::WriteC3dFile(folder / "walk.c3d", data).ok());
    for (const char* name : {"walk.trc", "walk.c3d"}) {
        const std::string path = (folder / name).string();
        const auto input = ReadLegFiles({path, path, false});
        ASSERT_TRUE(input.value) << input.status.message;
        EXPECT_TRUE(input.value->sharedClock);
        const auto analysis = Analyse(*input.value, {});
        ASSERT_TRUE(analysis.value) << analysis.status.message;
        EXPECT_EQ(analysis.value->legs[0].direction, 1);
        EXPECT_TRUE(std::isnan(analysis.value->legs[0].angles[102].ankle));
        EXPECT_TRUE(std::isfinite(analysis.value->legs[0].angles[102].knee));
        const auto summary = Summarise(*analysis.value);
        ASSERT_TRUE(summary.value) << summary.status.message;
        const walkgen::WalkSettings settings;
        for (const GaitParameter& p : summary.value->parameters) {
            if (p.name == "stride_length") {
                ASSERT_TRUE(p.value) << name;
                EXPECT_NEAR(*p.value, kSpeed * settings.cycleSeconds, 0.01 * kSpeed * settings.cycleSeconds) << name;
            } else if (p.name == "speed") {
                ASSERT_TRUE(p.value) << name;
                EXPECT_NEAR(*p.value, kSpeed, 0.01 * kSpeed) << name;
            }
        }
    }
}

// Files that cannot serve are refused with their name: missing, without joint markers, at
// different frame rates or in different units.
TEST(LabFileLegs, UnfitFilesAreRefused)
{
    const gait::test::TempDir folder;
    labfiles::LabData data = OverGround(30);
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "metres.trc", data).ok());
    labfiles::LabData faster = data;
    faster.frameRate = 50;
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "faster.trc", faster).ok());
    labfiles::LabData others = data;
    for (std::string& marker : others.markers)
        marker = "X" + marker;
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "others.trc", others).ok());
    struct Case {
        std::string left, right, message;
    };
    const std::string metres = (folder / "metres.trc").string();
    for (const Case& c : {Case{(folder / "none.trc").string(), "", "none.trc"},
                          Case{(folder / "others.trc").string(), "", "others.trc: no preset finds a whole leg"},
                          Case{metres, (folder / "faster.trc").string(), "faster.trc: 50"}}) {
        const auto input = ReadLegFiles({c.left, c.right, false});
        EXPECT_FALSE(input.value) << c.message;
        EXPECT_NE(input.status.message.find(c.message), std::string::npos) << input.status.message;
    }
}

} // namespace
} // namespace analyser::cycles

namespace analyser::cycles {
namespace {

using Turn = common::Point3<double> (*)(const common::Point3<double>&);

// The over-ground walk as another lab's file holds it: its points turned by `turn`, its
// markers renamed, and a marker no joint takes beside each leg.
labfiles::LabData AsWrittenBy(const labfiles::LabData& walk, Turn turn, const std::vector<std::string>& names)
{
    labfiles::LabData out = walk;
    out.markers = names;
    out.markers.insert(out.markers.begin() + 5, "LTHI");
    out.markers.push_back("RTHI");
    out.samples.clear();
    for (std::size_t f = 0; f < walk.frameCount; ++f)
        for (std::size_t m = 0; m < out.markers.size(); ++m) {
            const std::size_t from = m == 5 ? 1 : m == 11 ? 6 : m < 5 ? m : m - 1;  // a thigh marker beside the knee
            labfiles::LabSample p = walk.At(f, from);
            if (p && (m == 5 || m == 11))
                p = common::Point3<double>{p->x + 0.03, p->y + 0.1, p->z + 0.05};
            out.samples.push_back(p ? labfiles::LabSample(turn(*p)) : labfiles::LabSample());
        }
    return out;
}

// The analysis of both legs of one lab file.
common::Outcome<GaitAnalysis> AnalyseFile(const std::string& path, GaitInput* input = nullptr)
{
    auto read = ReadLegFiles({path, path, false});
    if (!read.value)
        return {std::nullopt, read.status};
    if (input)
        *input = *read.value;
    return Analyse(*read.value, {});
}

const std::vector<std::string> kPlugInGait{"LASI", "LKNE", "LANK", "LHEE", "LTOE", "RASI", "RKNE", "RANK", "RHEE", "RTOE"};
const std::vector<std::string> kCast{"L_FTC", "L_FLE", "L_FAL", "L_FCC", "L_FM2", "R_FTC", "R_FLE", "R_FAL", "R_FCC", "R_FM2"};
const std::vector<std::string> kSubject{"Pat:l asis", "Pat:l knjntln", "Pat:l ankle", "Pat:l heel", "Pat:l toe",
                                        "Pat:r asis", "Pat:r knjntln", "Pat:r ankle", "Pat:r heel", "Pat:r toe"};

// Z up, walking along X: the usual C3D.
common::Point3<double> ZUp(const common::Point3<double>& p) { return {p.x, -p.z, p.y}; }
// Z up, walking 30° off X over the floor.
common::Point3<double> Diagonal(const common::Point3<double>& p)
{
    const double c = std::cos(0.5235987755982988), s = std::sin(0.5235987755982988);
    return {c * p.x + s * p.z, s * p.x - c * p.z, p.y};
}
// Y up, walking towards −Z.
common::Point3<double> TowardsMinusZ(const common::Point3<double>& p) { return {p.z, p.y, -p.x}; }
// −Z up (the floor at the top of the file's Z).
common::Point3<double> ZDown(const common::Point3<double>& p) { return {p.x, p.z, -p.y}; }
common::Point3<double> AsItIs(const common::Point3<double>& p) { return p; }

// Whatever the lab's axes and marker names, the walk gives the angles and the stride of the
// original, Y-up file with the suite's names; the note says which preset matched and which
// vertical the data showed where the file's kind suggests another.
TEST(LabFileLegs, OtherLabsAxesAndNamesGiveTheOriginalsAngles)
{
    const gait::test::TempDir folder;
    const labfiles::LabData walk = OverGround(250);
    ASSERT_TRUE(labfiles::WriteTrcFile(folder / "original.trc", walk).ok());
    const auto original = AnalyseFile((folder / "original.trc").string());
    ASSERT_TRUE(original.value) << original.status.message;

    const struct {
        const char* name;
        Turn turn;
        const std::vector<std::string>& names;
        const char* note;
    } cases[] = {
        {"z-up.c3d", ZUp, kPlugInGait, "by the preset \"anterior iliac spine\""},
        {"diagonal.c3d", Diagonal, kCast, "by the preset \"greater trochanter\""},
        {"minus-z.trc", TowardsMinusZ, kSubject, "L_HIP=Pat:l asis"},
        {"z-down.c3d", ZDown, kPlugInGait, "-Z is up, as the hip above the knee above the heel shows, not +Z (the default for C3D)"},
        {"y-up.c3d", AsItIs, kPlugInGait, "+Y is up, as the hip above the knee above the heel shows, not +Z (the default for C3D)"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        const labfiles::LabData written = AsWrittenBy(walk, c.turn, c.names);
        ASSERT_TRUE((labfiles::LowerExtension(path) == ".c3d" ? labfiles::WriteC3dFile(path, written) : labfiles::WriteTrcFile(path, written)).ok());
        GaitInput input;
        const auto analysis = AnalyseFile(path, &input);
        ASSERT_TRUE(analysis.value) << c.name << ": " << analysis.status.message;
        ASSERT_EQ(input.notes.size(), 1u) << c.name;
        EXPECT_NE(input.notes[0].find(c.note), std::string::npos) << input.notes[0];
        for (std::size_t l = 0; l < 2; ++l) {
            const auto& got = analysis.value->legs[l].angles;
            const auto& want = original.value->legs[l].angles;
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t f = 0; f < got.size(); ++f) {
                for (const auto& [g, w] : {std::pair{got[f].hip, want[f].hip}, {got[f].knee, want[f].knee}, {got[f].ankle, want[f].ankle}}) {
                    ASSERT_EQ(std::isnan(g), std::isnan(w)) << c.name << " frame " << f;
                    if (!std::isnan(w)) {
                        ASSERT_NEAR(g, w, 1e-3) << c.name << " frame " << f;
                    }
                }
            }
            EXPECT_EQ(analysis.value->legs[l].events.heelStrikes, original.value->legs[l].events.heelStrikes) << c.name;
        }
        const auto summary = Summarise(*analysis.value);
        const auto originalSummary = Summarise(*original.value);
        ASSERT_TRUE(summary.value && originalSummary.value) << c.name;
        for (std::size_t p = 0; p < summary.value->parameters.size(); ++p)
            if (summary.value->parameters[p].value) {
                EXPECT_NEAR(*summary.value->parameters[p].value, *originalSummary.value->parameters[p].value, 1e-4)
                    << c.name << " " << summary.value->parameters[p].name;
            }
    }
}

// A trial where the person stands (the heel sways a few millimetres against the hip) has no
// gait cycles: it is refused, where it used to give cycles at a cadence of its own.
TEST(LabFileLegs, AStandingTrialIsRefused)
{
    const gait::test::TempDir folder;
    labfiles::LabData standing = OverGround(1);
    const std::vector<labfiles::LabSample> pose = standing.samples;
    standing.frameCount = 400;
    standing.samples.clear();
    for (std::size_t f = 0; f < standing.frameCount; ++f)
        for (const labfiles::LabSample& p : pose)
            standing.samples.push_back(common::Point3<double>{p->x + 0.002 * std::sin(0.1 * f), p->y, p->z});
    ASSERT_TRUE(labfiles::WriteC3dFile(folder / "standing.c3d", AsWrittenBy(standing, ZUp, kPlugInGait)).ok());
    const auto analysis = AnalyseFile((folder / "standing.c3d").string());
    ASSERT_FALSE(analysis.value);
    EXPECT_NE(analysis.status.message.find("the heel moves only 0.000 m forward and back relative to the hip over the trial, less than a walk's 0.2 m: "
                                           "a standing trial has no gait cycles"),
              std::string::npos)
        << analysis.status.message;
}

} // namespace
} // namespace analyser::cycles

namespace analyser::cycles {
namespace {

// Other labs' real files as they are: a Z-up walk with anatomical marker names (and a wrong
// POINT:Y_SCREEN "-Z") gives angles in the ranges of a walk, where its floor plane gave the
// knee −34…168°; a standing trial of another lab is refused.
TEST(LabFileLegs, RealFilesMapTheirMarkersAndStandUp)
{
    SKIP_WITHOUT_REAL_LAB_FILES();
    GaitInput input;
    const auto walk = AnalyseFile(labfiles::test::RealLabFile("cast-names-minus-z.c3d").string(), &input);
    ASSERT_TRUE(walk.value) << walk.status.message;
    ASSERT_EQ(input.notes.size(), 1u);
    EXPECT_NE(input.notes[0].find("L_HIP=L_FTC, L_KNEE=L_FLE, L_ANKLE=L_FAL, L_HEEL=L_FCC, L_TOES=L_FM1, R_HIP=R_FTC"), std::string::npos) << input.notes[0];
    EXPECT_NE(input.notes[0].find("by the preset \"greater trochanter\""), std::string::npos) << input.notes[0];
    EXPECT_EQ(input.notes[0].find("is up"), std::string::npos) << input.notes[0];
    for (const LegAnalysis& leg : walk.value->legs)
        for (const SagittalAngles& a : leg.angles) {
            ASSERT_TRUE(a.hip > -30 && a.hip < 40) << a.hip;
            ASSERT_TRUE(a.knee > -10 && a.knee < 75) << a.knee;
            ASSERT_TRUE(a.ankle > -30 && a.ankle < 30) << a.ankle;
        }
    EXPECT_TRUE(Summarise(*walk.value).value);

    const auto standing = AnalyseFile(labfiles::test::RealLabFile("standing-240hz.c3d").string());
    ASSERT_FALSE(standing.value);
    EXPECT_NE(standing.status.message.find("a standing trial has no gait cycles"), std::string::npos) << standing.status.message;
}

} // namespace
} // namespace analyser::cycles
