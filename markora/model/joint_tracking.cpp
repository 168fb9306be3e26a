#include "markora/model/joint_tracking.h"

#include "markora/model/joint_labels.h"
#include "markora/model/joint_tracker.h"
#include "markora/model/side_view_labelling.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace markora {
namespace {

// How much less leg-like than the best steady leg the chosen seed may look.
constexpr double kSeedMisfitSlack = 0.25;
// A leg is steady when the frames after it show the same leg: this many more frames, each
// distance between its markers (thigh, shank, ankle to each foot marker, foot) within this
// many pixels plus this share of the distance, and each marker near its place before.
constexpr std::size_t kSteadyFrames = 4;
constexpr double kSteadySlack = 3;
constexpr double kSteadyShare = 0.08;
constexpr double kSteadyReach = 1.0;  // of the shank's length

struct FoundLeg {
    Leg leg;
    std::array<double, 5> lengths{};  // thigh, shank, ankle to nearer and farther foot marker, foot
};

std::optional<FoundLeg> FindMeasuredLeg(const CMarkerList& frame)
{
    const auto leg = FindLeg(frame);
    if (!leg)
        return std::nullopt;
    auto at = [&](int k) { return frame[static_cast<std::size_t>(leg->markers[static_cast<std::size_t>(k)])]; };
    auto distance = [](const CMarker& a, const CMarker& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); };
    const double toA = distance(at(2), at(3)), toB = distance(at(2), at(4));
    return FoundLeg{*leg, {distance(at(0), at(1)), distance(at(1), at(2)), std::min(toA, toB), std::max(toA, toB), distance(at(3), at(4))}};
}

// Whether `next` shows the leg `leg` of the frame before it: same shape, hip, knee and ankle
// near where they were.
bool Continues(const CMarkerList& frame, const FoundLeg& leg, const CMarkerList& nextFrame, const FoundLeg& next)
{
    for (std::size_t k = 0; k < leg.lengths.size(); ++k)
        if (std::abs(leg.lengths[k] - next.lengths[k]) > kSteadySlack + kSteadyShare * leg.lengths[k])
            return false;
    for (std::size_t k = 0; k < 3; ++k) {
        const CMarker& a = frame[static_cast<std::size_t>(leg.leg.markers[k])];
        const CMarker& b = nextFrame[static_cast<std::size_t>(next.leg.markers[k])];
        if (std::hypot(double(a.x) - b.x, double(a.y) - b.y) > kSteadyReach * leg.lengths[1])
            return false;
    }
    return true;
}

// The frame to label automatically: the leg best seen in the whole recording from `from` on.
// Of the frames whose leg the next frames show unchanged (a stray or the other foot's marker
// taken for a joint changes the leg's shape from frame to frame) and that look about as much
// like a leg as the best of them, the first with exactly five markers, else the first at all;
// without a steady leg, the first frame with a leg.
std::vector<CMarkerList>::iterator SeedFrame(std::vector<CMarkerList>& lists, std::size_t from)
{
    const auto first = lists.begin() + static_cast<std::ptrdiff_t>(from);
    std::vector<std::optional<FoundLeg>> legs;
    for (auto f = first; f != lists.end(); ++f)
        legs.push_back(FindMeasuredLeg(*f));
    std::vector<bool> steady(legs.size(), false);
    std::optional<double> best;
    for (std::size_t k = 0; k + kSteadyFrames < legs.size(); ++k) {
        bool same = legs[k].has_value();
        for (std::size_t n = k; same && n < k + kSteadyFrames; ++n)
            same = legs[n + 1] && Continues(first[static_cast<std::ptrdiff_t>(n)], *legs[n], first[static_cast<std::ptrdiff_t>(n + 1)], *legs[n + 1]);
        steady[k] = same;
        if (same && (!best || legs[k]->leg.misfit < *best))
            best = legs[k]->leg.misfit;
    }
    auto likeBest = [&](std::size_t k) { return steady[k] && legs[k]->leg.misfit <= *best + kSeedMisfitSlack; };
    if (best) {
        for (std::size_t k = 0; k < legs.size(); ++k)
            if (likeBest(k) && first[static_cast<std::ptrdiff_t>(k)].size() == kJointCount)
                return first + static_cast<std::ptrdiff_t>(k);
        for (std::size_t k = 0; k < legs.size(); ++k)
            if (likeBest(k))
                return first + static_cast<std::ptrdiff_t>(k);
    }
    const auto any = std::find_if(legs.begin(), legs.end(), [](const auto& leg) { return leg.has_value(); });
    return any == legs.end() ? lists.end() : first + (any - legs.begin());
}

// How each joint of the seed moves to the next frame, when that frame shows the same leg: a
// foot in swing moves a good part of the leg's length from frame to frame, and the first step
// from the seed is matched better at the speed it has.
std::array<std::optional<JointPosition>, kJointCount> SeedMotion(const std::vector<CMarkerList>& lists, std::size_t seed,
                                                                 const JointMarkers& joints, int direction)
{
    std::array<std::optional<JointPosition>, kJointCount> motion;
    if (seed + 1 >= lists.size())
        return motion;
    const CMarkerList& frame = lists[seed];
    const CMarkerList& next = lists[seed + 1];
    const auto leg = FindMeasuredLeg(frame), nextLeg = FindMeasuredLeg(next);
    if (!leg || !nextLeg || !Continues(frame, *leg, next, *nextLeg))
        return motion;
    const JointMarkers then = SideViewJoints(next, direction);
    for (std::size_t j = 0; j < kJointCount; ++j) {
        const CMarker& a = frame[static_cast<std::size_t>(joints[j])];
        const CMarker& b = next[static_cast<std::size_t>(then[j])];
        motion[j] = JointPosition{static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y)};
    }
    return motion;
}

// How far back a joint missing from a labelled seed frame is looked for.
constexpr std::size_t kLookBack = 25;

// The first marker carrying each joint's label.
JointMarkers LabelledJoints(const CMarkerList& frame)
{
    JointMarkers joints;
    joints.fill(-1);
    for (std::size_t m = 0; m < frame.size(); ++m)
        if (const int j = JointOfLabel(frame[m].label); j >= 0 && joints[static_cast<std::size_t>(j)] < 0)
            joints[static_cast<std::size_t>(j)] = static_cast<int>(m);
    return joints;
}

void Label(CMarkerList& frame, const JointMarkers& joints)
{
    for (CMarker& m : frame)
        m.label = NOT_ASSIGNED;
    for (int j = 0; j < kJointCount; ++j)
        if (const int m = joints[static_cast<std::size_t>(j)]; m >= 0)
            frame[static_cast<std::size_t>(m)].label = LabelOfJoint(j);
}

// Where each joint the seed frame lacks was labelled last, shortly before it.
std::array<std::optional<EarlierSighting>, kJointCount> EarlierSightings(const std::vector<CMarkerList>& lists,
                                                                         std::size_t seed, const JointMarkers& joints)
{
    std::array<std::optional<EarlierSighting>, kJointCount> earlier;
    for (std::size_t back = 1; back <= std::min(kLookBack, seed); ++back) {
        const CMarkerList& frame = lists[seed - back];
        const JointMarkers there = LabelledJoints(frame);
        std::array<std::optional<JointPosition>, kJointCount> frameJoints;
        for (std::size_t j = 0; j < kJointCount; ++j)
            if (there[j] >= 0)
                frameJoints[j] = JointPosition{static_cast<double>(frame[static_cast<std::size_t>(there[j])].x),
                                               static_cast<double>(frame[static_cast<std::size_t>(there[j])].y)};
        for (std::size_t j = 0; j < kJointCount; ++j)
            if (joints[j] < 0 && !earlier[j] && frameJoints[j])
                earlier[j] = EarlierSighting{*frameJoints[j], static_cast<int>(back), frameJoints};
    }
    return earlier;
}

} // namespace

TrackOutcome TrackJoints(std::vector<CMarkerList>& lists, std::size_t from, const std::optional<PixelRect>& picture)
{
    if (from >= lists.size())
        throw std::out_of_range("current frame has no marker list");
    TrackOutcome outcome;
    CJointTracker tracker;
    JointMarkers seedJoints;
    if (HasJointLabel(lists[from])) {
        outcome.seed = TrackOutcome::Seed::Labelled;
        outcome.seedFrame = from;
        seedJoints = LabelledJoints(lists[from]);
        tracker.Start(lists[from], seedJoints, EarlierSightings(lists, from, seedJoints));
        if (picture)
            tracker.SetPicture(*picture);
    } else {
        const auto five = SeedFrame(lists, from);
        if (five == lists.end()) {
            const bool none = std::all_of(lists.begin() + static_cast<std::ptrdiff_t>(from), lists.end(),
                                          [](const CMarkerList& frame) { return frame.empty(); });
            outcome.seed = none ? TrackOutcome::Seed::NoMarkers : TrackOutcome::Seed::NoLeg;
            return outcome;
        }
        outcome.seed = TrackOutcome::Seed::AutoLabelled;
        outcome.seedFrame = static_cast<std::size_t>(five - lists.begin());
        const int direction = WalkingDirection(lists, outcome.seedFrame);
        seedJoints = SideViewJoints(*five, direction);
        const auto motion = SeedMotion(lists, outcome.seedFrame, seedJoints, direction);
        Label(*five, seedJoints);
        // Back from the labelled frame to the first one.
        tracker.Start(*five, seedJoints);
        if (picture)
            tracker.SetPicture(*picture);
        tracker.SetMotion(motion, -1);
        for (std::size_t f = outcome.seedFrame; f-- > from;)
            Label(lists[f], tracker.Step(lists[f]));
        tracker.Start(*five, seedJoints);
        tracker.SetMotion(motion, 1);
    }
    for (std::size_t f = outcome.seedFrame + 1; f < lists.size(); ++f)
        Label(lists[f], tracker.Step(lists[f]));
    return outcome;
}

} // namespace markora
