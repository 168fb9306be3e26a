/*
 * Turns marker lists into five joint slots per frame, by label, by list order or by continuity
 * with frames already resolved. Without byLabel, AlignJoints picks an anchor frame and works from
 * it to the end, then from it back to the start. Each resolved frame updates the known positions
 * that the next is matched against, so frames must be resolved in that order.
 */
#include "markora/model/joint_alignment.h"

#include "markora/model/optimal_assignment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace markora {
namespace {

JointPoint PointOf(const CMarker& marker) { return {marker.x, marker.y}; }

double Distance(const CMarker& marker, const JointPoint& point)
{
    return std::hypot(double(marker.x) - point.x, double(marker.y) - point.y);
}

/// The last known position of each joint, updated frame by frame.
void Remember(JointFrame& known, const JointFrame& frame)
{
    // A gap does not erase what is known: the joint keeps its position from an earlier resolved
    // frame.
    for (int j = 0; j < kJointCount; ++j)
        if (frame[j])
            known[j] = frame[j];
}

JointFrame ByListOrder(const CMarkerList& list)
{
    JointFrame joints;
    for (std::size_t k = 0; k < joints.size() && k < list.size(); ++k)
        joints[k] = PointOf(list[k]);
    return joints;
}

JointFrame ByLabel(const CMarkerList& list, const JointFrame& known)
{
    JointFrame joints;
    std::array<const CMarker*, kJointCount> taken{};
    for (const CMarker& marker : list) {
        const int j = JointOfLabel(marker.label);
        if (j < 0)
            continue;
        const bool nearer = taken[j] && known[j] && Distance(marker, *known[j]) < Distance(*taken[j], *known[j]);
        if (!taken[j] || nearer) {
            taken[j] = &marker;
            joints[j] = PointOf(marker);
        }
    }
    return joints;
}

// Least total distance over one-to-one assignments of min(markers, known joints) joints.
JointFrame ByContinuity(const CMarkerList& list, const JointFrame& known)
{
    // Maps matrix rows to joints: with only joints 0 and 2 known, `rows` is {0, 2} and row 1
    // stands for joint 2. A joint not yet known gets no row and so stays a gap here, even when
    // markers are left over.
    std::vector<int> rows;
    for (int j = 0; j < kJointCount; ++j)
        if (known[j])
            rows.push_back(j);
    CostMatrix cost(rows.size(), std::vector<double>(list.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t m = 0; m < list.size(); ++m)
            cost[r][m] = Distance(list[m], *known[rows[r]]);
    const std::vector<int> marker = OptimalCompleteAssignment(cost);
    JointFrame joints;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (marker[r] >= 0)
            joints[rows[r]] = PointOf(list[static_cast<std::size_t>(marker[r])]);
    return joints;
}

// Returns lists.size() when every list is empty; AlignJoints then resolves nothing and all frames
// stay gaps.
std::size_t FirstAnchor(std::span<const CMarkerList> lists)
{
    const auto anchor = std::ranges::find_if(lists, [](const CMarkerList& list) {
        return list.size() == kJointCount || HasJointLabel(list);
    });
    if (anchor != lists.end())
        return static_cast<std::size_t>(anchor - lists.begin());
    return static_cast<std::size_t>(
        std::ranges::find_if(lists, [](const CMarkerList& list) { return !list.empty(); }) - lists.begin());
}

} // namespace

JointAlignment AlignJoints(std::span<const CMarkerList> lists, bool byLabel)
{
    JointAlignment result;
    result.frames.resize(lists.size());
    if (byLabel) {
        JointFrame known;
        for (std::size_t f = 0; f < lists.size(); ++f) {
            result.frames[f] = ByLabel(lists[f], known);
            Remember(known, result.frames[f]);
        }
    } else if (const std::size_t anchor = FirstAnchor(lists); anchor < lists.size()) {
        const auto resolve = [&](std::size_t f, JointFrame& known) {
            const CMarkerList& list = lists[f];
            JointFrame& joints = result.frames[f];
            if (list.size() == kJointCount)
                joints = ByListOrder(list);
            else if (HasJointLabel(list))
                joints = ByLabel(list, known);
            else if (f == anchor) // no five-marker or labelled frame anywhere
                joints = ByListOrder(list);
            else
                joints = ByContinuity(list, known);
            Remember(known, joints);
        };
        JointFrame forward;
        for (std::size_t f = anchor; f < lists.size(); ++f)
            resolve(f, forward);
        // Starts again from the anchor's joints, because `forward` now holds positions from the
        // end of the stream.
        JointFrame backward = result.frames[anchor];
        // The test comes before the decrement: an anchor of 2 resolves frames 1 and 0, an anchor
        // of 0 none.
        for (std::size_t f = anchor; f-- > 0;)
            resolve(f, backward);
    }
    for (std::size_t f = 0; f < lists.size(); ++f) {
        // Both conditions are needed: five markers can still leave a gap when two share a label,
        // and six can fill every joint with one left out.
        const bool whole = lists[f].size() == kJointCount
                           && std::ranges::all_of(result.frames[f], [](const auto& joint) { return joint.has_value(); });
        if (!whole)
            result.repairedFrames.push_back(static_cast<int>(f));
    }
    return result;
}

} // namespace markora
