#include "markora/model/joint_tracking.h"

#include "markora/model/joint_labels.h"
#include "markora/model/side_view_labelling.h"
#include "tools/walkgen/walk_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

namespace markora {
namespace {

// Marker lists of a walk as segmentation hands them on (top to bottom), with the truth of
// which marker is which joint.
struct Walk {
    std::vector<CMarkerList> lists;
    std::vector<JointMarkers> truth;
};

struct WalkShape {
    int camera = 1;            // 1 walks to the right, 2 to the left
    double amplitude = 1.0;    // 1: heel and toes trade heights
    double walkway = 0;        // pixels per frame the whole body moves forward; 0 a treadmill
    int frames = 120;
};

Walk MakeWalk(const WalkShape& shape)
{
    walkgen::WalkSettings settings;
    settings.amplitude = shape.amplitude;
    const walkgen::WalkScene scene(settings, shape.camera);
    const double forward = shape.camera == 1 ? 1 : -1;
    Walk walk;
    for (int f = 0; f < shape.frames; ++f) {
        const auto t = scene.Truth(f);
        std::array<int, kJointCount> order{};
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return t.markers[a].y < t.markers[b].y; });
        CMarkerList list;
        JointMarkers truth{};
        for (int k = 0; k < kJointCount; ++k) {
            const auto& m = t.markers[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
            list.push_back({.x = static_cast<int>(std::lround(m.x + forward * shape.walkway * f)),
                            .y = static_cast<int>(std::lround(m.y))});
            truth[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = k;
        }
        walk.lists.push_back(list);
        walk.truth.push_back(truth);
    }
    return walk;
}

// Adds a marker to frame f; the truth keeps pointing at the joints' markers.
void AddJunk(Walk& walk, int f, int x, int y)
{
    walk.lists[static_cast<std::size_t>(f)].push_back({.x = x, .y = y});
}

// Removes joint j's marker from frame f; the truth then has a gap there.
void RemoveJoint(Walk& walk, int f, int j)
{
    auto& truth = walk.truth[static_cast<std::size_t>(f)];
    const int m = truth[static_cast<std::size_t>(j)];
    walk.lists[static_cast<std::size_t>(f)].erase(static_cast<std::size_t>(m));
    truth[static_cast<std::size_t>(j)] = -1;
    for (int& other : truth)
        if (other > m)
            --other;
}

CMarker Joint(const Walk& walk, int f, int j)
{
    return walk.lists[static_cast<std::size_t>(f)][static_cast<std::size_t>(walk.truth[static_cast<std::size_t>(f)][static_cast<std::size_t>(j)])];
}

// The frames from `from` on whose labels differ from the truth, the first few, as text.
std::string WrongFrames(const Walk& walk, std::size_t from = 0)
{
    std::string wrong;
    int count = 0;
    for (std::size_t f = from; f < walk.lists.size(); ++f) {
        const CMarkerList& list = walk.lists[f];
        bool right = true;
        for (std::size_t m = 0; m < list.size(); ++m) {
            const auto& truth = walk.truth[f];
            const auto joint = std::find(truth.begin(), truth.end(), static_cast<int>(m));
            const int expected = joint == truth.end() ? NOT_ASSIGNED : LabelOfJoint(static_cast<int>(joint - truth.begin()));
            right = right && list[m].label == expected;
        }
        if (!right && count++ < 8)
            wrong += std::to_string(f) + " ";
    }
    return count == 0 ? std::string() : std::to_string(count) + " wrong frames: " + wrong;
}

TEST(JointTracking, FollowsSyntheticWalksFromAnUnlabelledFirstFrame)
{
    struct Case {
        std::string name;
        WalkShape shape;
        std::function<void(Walk&)> spoil;
    };
    const auto none = [](Walk&) {};
    const std::vector<Case> cases = {
        {"treadmill to the right", {.camera = 1}, none},
        {"treadmill to the left", {.camera = 2}, none},
        {"slow walk, heel always above the toes", {.camera = 1, .amplitude = 0.7}, none},
        {"walkway to the right", {.camera = 1, .walkway = 17}, none},
        {"walkway to the left", {.camera = 2, .walkway = 17}, none},
        {"a static red spot and a fringe blob beside the knee",
         {.camera = 1},
         [](Walk& w) {
             for (int f = 0; f < 120; ++f)
                 AddJunk(w, f, 420, 300);
             for (int f = 20; f < 40; ++f) {
                 const CMarker knee = Joint(w, f, 1);
                 AddJunk(w, f, knee.x + 13, knee.y + 2);
             }
         }},
        {"heel missing for four frames, toes for five, on a walkway",
         {.camera = 2, .walkway = 17},
         [](Walk& w) {
             for (int f = 30; f < 34; ++f)
                 RemoveJoint(w, f, 3);
             for (int f = 60; f < 65; ++f)
                 RemoveJoint(w, f, 4);
         }},
        {"the knee lost for twenty frames while a blob comes and goes",
         {.camera = 1},
         [](Walk& w) {
             for (int f = 50; f < 70; ++f)
                 RemoveJoint(w, f, 1);
             for (int f = 40; f < 80; f += 3)
                 AddJunk(w, f, 80 + f, 60);
         }},
    };
    for (const Case& c : cases) {
        Walk walk = MakeWalk(c.shape);
        c.spoil(walk);
        const TrackOutcome outcome = TrackJoints(walk.lists, 0);
        EXPECT_EQ(outcome.seed, TrackOutcome::Seed::AutoLabelled) << c.name;
        EXPECT_EQ(outcome.seedFrame, 0u) << c.name;
        EXPECT_EQ(WrongFrames(walk), "") << c.name;
    }
}

TEST(JointTracking, RidesOutRandomDropoutsAndFringeBlobs)
{
    // Five markers in a hundred lost, a blob 6 to 16 pixels beside a marker in every other
    // frame, on a treadmill and a walkway: a slip costs at most the frame it happens in.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const WalkShape shape : {WalkShape{.camera = 1, .frames = 250}, WalkShape{.camera = 2, .walkway = 17, .frames = 250}}) {
        Walk walk = MakeWalk(shape);
        for (int f = 1; f < shape.frames; ++f) {
            for (int j = kJointCount - 1; j >= 0; --j)
                if (unit(rng) < 0.05)
                    RemoveJoint(walk, f, j);
            if (unit(rng) < 0.5) {
                const CMarker& near = walk.lists[static_cast<std::size_t>(f)][0];
                const double angle = unit(rng) * 6.283, reach = 6 + 10 * unit(rng);
                AddJunk(walk, f, near.x + static_cast<int>(reach * std::cos(angle)), near.y + static_cast<int>(reach * std::sin(angle)));
            }
        }
        TrackJoints(walk.lists, 0);
        int wrong = 0, run = 0, longest = 0;
        for (std::size_t f = 0; f < walk.lists.size(); ++f) {
            const bool right = WrongFrames(Walk{{walk.lists[f]}, {walk.truth[f]}}).empty();
            wrong += right ? 0 : 1;
            run = right ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        EXPECT_LE(wrong, shape.frames / 50) << "camera " << shape.camera << ": " << WrongFrames(walk);
        EXPECT_LE(longest, 1) << "camera " << shape.camera << ": " << WrongFrames(walk);
    }
}

// A walkway pass as a camera sees it: the body moves across a picture `width` pixels wide from
// outside one edge to outside the other; joints outside it are not seen. `farHeel`: the other
// leg's heel (half a cycle apart) shows wherever the near leg does not cover it; `armOverHip`:
// the swinging arm covers the hip for a few frames of every cycle.
struct PassShape {
    int camera = 1;
    int frames = 160;
    double enterAt = 20;    // the frame the hip crosses into the picture
    int width = 640;
    bool farHeel = false;
    bool armOverHip = false;
};

Walk MakePass(const PassShape& shape)
{
    walkgen::WalkSettings settings;
    settings.amplitude = 1.0;
    const walkgen::WalkScene scene(settings, shape.camera);
    const double forward = shape.camera == 1 ? 1 : -1;
    const double hipStart = scene.Truth(0).markers[0].x;
    // The walk's speed: the treadmill's belt, on which the foot on the ground rests.
    std::vector<double> heelSteps;
    for (int f = 0; f < 28; ++f)
        heelSteps.push_back(forward * (scene.Truth(f).markers[3].x - scene.Truth(f + 1).markers[3].x));
    // Most of the cycle the heel is on the ground, all at the belt's speed.
    std::nth_element(heelSteps.begin(), heelSteps.begin() + 20, heelSteps.end());
    const double speed = heelSteps[20];
    // Where the hip is at frame f: from the entering edge, at the walk's speed.
    auto shift = [&](int f) {
        const double hip = shape.camera == 1 ? (f - shape.enterAt) * speed : shape.width - (f - shape.enterAt) * speed;
        return hip - hipStart;
    };
    Walk walk;
    for (int f = 0; f < shape.frames; ++f) {
        const auto t = scene.Truth(f);
        std::vector<std::pair<walkgen::PixelPoint, int>> seen;  // marker, joint (-1 junk)
        for (int j = 0; j < kJointCount; ++j) {
            const walkgen::PixelPoint p{t.markers[static_cast<std::size_t>(j)].x + shift(f), t.markers[static_cast<std::size_t>(j)].y};
            const bool covered = shape.armOverHip && j == 0 && f % 27 < 6;
            if (p.x >= 0 && p.x < shape.width && !covered)
                seen.push_back({p, j});
        }
        if (shape.farHeel) {
            const walkgen::PixelPoint heel = scene.Truth(f + 14).markers[3];
            const walkgen::PixelPoint p{heel.x + shift(f), heel.y};
            bool behind = false;
            for (const auto& [m, j] : seen)
                behind = behind || std::hypot(m.x - p.x, m.y - p.y) < 12;
            if (p.x >= 0 && p.x < shape.width && !behind)
                seen.push_back({p, -1});
        }
        std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
        CMarkerList list;
        JointMarkers truth;
        truth.fill(-1);
        for (const auto& [p, j] : seen) {
            if (j >= 0)
                truth[static_cast<std::size_t>(j)] = static_cast<int>(list.size());
            list.push_back({.x = static_cast<int>(std::lround(p.x)), .y = static_cast<int>(std::lround(p.y))});
        }
        walk.lists.push_back(list);
        walk.truth.push_back(truth);
    }
    return walk;
}

TEST(JointTracking, FollowsAPassThroughEntryOcclusionAndExit)
{
    struct Case {
        std::string name;
        PassShape shape;
    };
    const std::vector<Case> cases = {
        {"walking right, in and out", {.camera = 1}},
        {"walking left, in and out", {.camera = 2}},
        {"the far heel behind the near leg", {.camera = 1, .farHeel = true}},
        {"the far heel, walking left", {.camera = 2, .farHeel = true}},
        {"the arm over the hip", {.camera = 1, .armOverHip = true}},
        {"everything at once, walking left", {.camera = 2, .farHeel = true, .armOverHip = true}},
        {"the first forty frames empty", {.camera = 1, .enterAt = 50, .farHeel = true}},
        {"leaving the picture mid-recording", {.camera = 2, .frames = 220, .farHeel = true}},
    };
    for (const Case& c : cases) {
        Walk walk = MakePass(c.shape);
        const TrackOutcome outcome = TrackJoints(walk.lists, 0, PixelRect{0, 0, c.shape.width, 480});
        EXPECT_EQ(outcome.seed, TrackOutcome::Seed::AutoLabelled) << c.name;
        EXPECT_EQ(WrongFrames(walk), "") << c.name;
    }
}

TEST(JointTracking, TheFullWalkReallyTradesHeelAndToesHeights)
{
    const Walk walk = MakeWalk({.camera = 1});
    int heelLower = 0, toesLower = 0;
    for (std::size_t f = 0; f < walk.lists.size(); ++f)
        (Joint(walk, static_cast<int>(f), 3).y > Joint(walk, static_cast<int>(f), 4).y ? heelLower : toesLower)++;
    EXPECT_GT(heelLower, 10);
    EXPECT_GT(toesLower, 10);
}

TEST(JointTracking, FramesBeforeTheSeedFrameAreTrackedBackwards)
{
    Walk walk = MakeWalk({.camera = 2});
    // The walk starts with three frames without a leg to label: the toes are hidden.
    for (int f = 0; f < 3; ++f)
        RemoveJoint(walk, f, 4);
    AddJunk(walk, 1, 52, 50);
    CMarkerList before = {{.x = 1, .y = 1, .label = TALUS}};
    walk.lists.insert(walk.lists.begin(), before);
    walk.truth.insert(walk.truth.begin(), JointMarkers{-1, -1, -1, -1, -1});

    const TrackOutcome outcome = TrackJoints(walk.lists, 1);
    EXPECT_EQ(outcome.seed, TrackOutcome::Seed::AutoLabelled);
    EXPECT_EQ(outcome.seedFrame, 4u);
    EXPECT_EQ(walk.lists[0][0].label, TALUS) << "frames before the first one are not touched";
    EXPECT_EQ(WrongFrames(walk, 1), "");
}

TEST(JointTracking, RetracksFromAHandCorrectedFrame)
{
    // Heel and toes swapped by hand in the first frame: the tracking follows the hand.
    Walk walk = MakeWalk({.camera = 1});
    CMarkerList& first = walk.lists[0];
    for (int j = 0; j < kJointCount; ++j)
        first[static_cast<std::size_t>(walk.truth[0][static_cast<std::size_t>(j)])].label = LabelOfJoint(j < 3 ? j : 7 - j);
    TrackJoints(walk.lists, 0);
    ASSERT_NE(WrongFrames(walk, 0), "");

    // The user puts the right labels on frame 30 by hand and tracks from there.
    const std::size_t corrected = 30;
    const std::vector<CMarkerList> before(walk.lists.begin(), walk.lists.begin() + corrected);
    CMarkerList& frame = walk.lists[corrected];
    for (std::size_t m = 0; m < frame.size(); ++m)
        frame[m].label = NOT_ASSIGNED;
    for (int j = 0; j < kJointCount; ++j)
        frame[static_cast<std::size_t>(walk.truth[corrected][static_cast<std::size_t>(j)])].label = LabelOfJoint(j);
    const CMarkerList hand = frame;

    const TrackOutcome outcome = TrackJoints(walk.lists, corrected);
    EXPECT_EQ(outcome.seed, TrackOutcome::Seed::Labelled);
    EXPECT_EQ(outcome.seedFrame, corrected);
    EXPECT_EQ(walk.lists[corrected], hand);
    EXPECT_EQ(WrongFrames(walk, corrected), "");
    EXPECT_TRUE(std::equal(before.begin(), before.end(), walk.lists.begin())) << "earlier frames stay as they were";
}

TEST(JointTracking, AJointMissingFromTheCorrectedFrameIsPickedUpWhereItWasLastSeen)
{
    Walk walk = MakeWalk({.camera = 1});
    TrackJoints(walk.lists, 0);
    ASSERT_EQ(WrongFrames(walk), "");
    // Tracking again from a frame where the heel is hidden: it comes back two frames later.
    for (int f = 40; f < 42; ++f)
        RemoveJoint(walk, f, 3);
    TrackJoints(walk.lists, 40);
    EXPECT_EQ(WrongFrames(walk), "");
}

TEST(JointTracking, TellsWhenThereIsNothingToStartFrom)
{
    std::vector<CMarkerList> empty(4);
    EXPECT_EQ(TrackJoints(empty, 1).seed, TrackOutcome::Seed::NoMarkers);
    std::vector<CMarkerList> three(3, CMarkerList{{.x = 1, .y = 1}, {.x = 1, .y = 40}, {.x = 1, .y = 80}});
    const auto unchanged = three;
    EXPECT_EQ(TrackJoints(three, 0).seed, TrackOutcome::Seed::NoLeg);
    EXPECT_EQ(three, unchanged);
    EXPECT_THROW(TrackJoints(three, 3), std::out_of_range);
}

TEST(SideViewLabelling, TopThreeThenHeelAndToesAlongTheWalk)
{
    // Hip, knee, ankle, then the two foot markers: the one at x 120 is ahead when walking right.
    const CMarkerList frame = {{.x = 100, .y = 10}, {.x = 120, .y = 95}, {.x = 101, .y = 50},
                               {.x = 98, .y = 90}, {.x = 104, .y = 80}};
    EXPECT_EQ(SideViewJoints(frame, 1), (JointMarkers{0, 2, 4, 3, 1}));
    EXPECT_EQ(SideViewJoints(frame, -1), (JointMarkers{0, 2, 4, 1, 3}));
    EXPECT_EQ(SideViewJoints(CMarkerList{{.x = 1, .y = 1}}, 1), (JointMarkers{-1, -1, -1, -1, -1}));
}

TEST(SideViewLabelling, WalkingDirectionFromTheToesAndTheMotion)
{
    struct Case {
        std::string name;
        WalkShape shape;
        int expected;
    };
    const std::vector<Case> cases = {
        {"treadmill right", {.camera = 1}, 1},
        {"treadmill left", {.camera = 2}, -1},
        {"walkway right", {.camera = 1, .walkway = 17}, 1},
        {"walkway left", {.camera = 2, .walkway = 17}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalkingDirection(MakeWalk(c.shape).lists, 0), c.expected) << c.name;
    Walk spotted = MakeWalk({.camera = 2});
    for (int f = 0; f < 120; ++f)
        AddJunk(spotted, f, 100, 300);
    EXPECT_EQ(WalkingDirection(spotted.lists, 0), -1) << "a red spot in every frame";
    EXPECT_EQ(WalkingDirection(std::vector<CMarkerList>(3), 0), 1) << "nothing tells: to the right";
}

} // namespace
} // namespace markora
