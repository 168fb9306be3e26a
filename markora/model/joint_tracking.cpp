#include "markora/model/joint_tracking.h"

#include "markora/model/joint_labels.h"
#include "markora/model/joint_tracker.h"
#include "markora/model/side_view_labelling.h"

#include <algorithm>
#include <stdexcept>

namespace markora {
namespace {

// The frames from the first one among which the seed of automatic labels is chosen, and how
// much less leg-like than the best of them the chosen one may look.
constexpr std::ptrdiff_t kSeedSearch = 25;
constexpr double kSeedMisfitSlack = 0.25;

// The frame to label automatically: of the frames soon after `from` whose leg looks about as
// much like a leg as the best of them, the first with exactly five markers (a stray blob near a
// joint can look as leg-like as the joint), else the first at all; else the first later frame
// with a leg.
std::vector<CMarkerList>::iterator SeedFrame(std::vector<CMarkerList>& lists, std::size_t from)
{
    const auto first = lists.begin() + static_cast<std::ptrdiff_t>(from);
    const auto soon = lists.end() - first > kSeedSearch ? first + kSeedSearch : lists.end();
    std::vector<std::optional<Leg>> legs;
    std::optional<double> best;
    for (auto f = first; f != soon; ++f) {
        legs.push_back(FindLeg(*f));
        if (legs.back() && (!best || legs.back()->misfit < *best))
            best = legs.back()->misfit;
    }
    auto likeBest = [&](std::size_t k) { return legs[k] && legs[k]->misfit <= *best + kSeedMisfitSlack; };
    for (std::size_t k = 0; k < legs.size(); ++k)
        if (likeBest(k) && first[static_cast<std::ptrdiff_t>(k)].size() == kJointCount)
            return first + static_cast<std::ptrdiff_t>(k);
    for (std::size_t k = 0; k < legs.size(); ++k)
        if (likeBest(k))
            return first + static_cast<std::ptrdiff_t>(k);
    return std::find_if(soon, lists.end(), [](const CMarkerList& frame) { return FindLeg(frame).has_value(); });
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

TrackOutcome TrackJoints(std::vector<CMarkerList>& lists, std::size_t from)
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
        seedJoints = SideViewJoints(*five, WalkingDirection(lists, outcome.seedFrame));
        Label(*five, seedJoints);
        // Back from the labelled frame to the first one.
        tracker.Start(*five, seedJoints);
        for (std::size_t f = outcome.seedFrame; f-- > from;)
            Label(lists[f], tracker.Step(lists[f]));
        tracker.Start(*five, seedJoints);
    }
    for (std::size_t f = outcome.seedFrame + 1; f < lists.size(); ++f)
        Label(lists[f], tracker.Step(lists[f]));
    return outcome;
}

} // namespace markora
