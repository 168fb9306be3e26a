#include "markora/model/joint_alignment.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace markora {
namespace {

constexpr unsigned kAllJoints = (1u << kJointCount) - 1;

JointPoint PointOf(const CMarker& marker) { return {marker.x, marker.y}; }

double Distance(const CMarker& marker, const JointPoint& point)
{
    return std::hypot(double(marker.x) - point.x, double(marker.y) - point.y);
}

/// The last known position of each joint, updated frame by frame.
void Remember(JointFrame& known, const JointFrame& frame)
{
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

// Least total distance over one-to-one assignments of min(markers, known joints) joints,
// by dynamic programming over the markers and the set of joints already taken: exact, and
// linear in the number of markers however many junk blobs a frame holds.
JointFrame ByContinuity(const CMarkerList& list, const JointFrame& known)
{
    unsigned referenced = 0;
    for (int j = 0; j < kJointCount; ++j)
        if (known[j])
            referenced |= 1u << j;
    const std::size_t count = list.size();
    const int wanted = std::min<int>(static_cast<int>(count), std::popcount(referenced));

    constexpr double kNone = std::numeric_limits<double>::infinity();
    constexpr std::int8_t kSkipped = -1;
    std::vector<std::array<double, kAllJoints + 1>> cost(count + 1);
    std::vector<std::array<std::int8_t, kAllJoints + 1>> choice(count + 1);
    for (auto& row : cost)
        row.fill(kNone);
    cost[0][0] = 0;
    for (std::size_t i = 0; i < count; ++i) {
        for (unsigned mask = 0; mask <= kAllJoints; ++mask) {
            const double here = cost[i][mask];
            if (here == kNone)
                continue;
            if (here < cost[i + 1][mask]) {
                cost[i + 1][mask] = here;
                choice[i + 1][mask] = kSkipped;
            }
            for (int j = 0; j < kJointCount; ++j) {
                const unsigned bit = 1u << j;
                if (!(referenced & bit) || (mask & bit))
                    continue;
                const double total = here + Distance(list[i], *known[j]);
                if (total < cost[i + 1][mask | bit]) {
                    cost[i + 1][mask | bit] = total;
                    choice[i + 1][mask | bit] = static_cast<std::int8_t>(j);
                }
            }
        }
    }
    unsigned best = 0;
    double least = kNone;
    for (unsigned mask = 0; mask <= kAllJoints; ++mask) {
        if (std::popcount(mask) == wanted && cost[count][mask] < least) {
            least = cost[count][mask];
            best = mask;
        }
    }

    JointFrame joints;
    for (std::size_t i = count; i > 0; --i) {
        const int j = choice[i][best];
        if (j == kSkipped)
            continue;
        joints[j] = PointOf(list[i - 1]);
        best &= ~(1u << j);
    }
    return joints;
}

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
        JointFrame backward = result.frames[anchor];
        for (std::size_t f = anchor; f-- > 0;)
            resolve(f, backward);
    }
    for (std::size_t f = 0; f < lists.size(); ++f) {
        const bool whole = lists[f].size() == kJointCount
                           && std::ranges::all_of(result.frames[f], [](const auto& joint) { return joint.has_value(); });
        if (!whole)
            result.repairedFrames.push_back(static_cast<int>(f));
    }
    return result;
}

} // namespace markora
