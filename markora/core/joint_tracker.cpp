#include "markora/core/joint_tracker.h"

#include "markora/core/optimal_assignment.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace markora {
namespace {

// Gates as shares of the leg's length, so they fit any image size and camera distance.
constexpr double kGate = 0.1;         // a joint moving as predicted
constexpr double kSpeedGate = 0.5;    // plus this share of its speed in pixels per frame
constexpr double kFirstGate = 0.3;    // the step after the seed, speed unknown
constexpr double kGapGate = 0.15;     // a joint in a gap ...
constexpr double kGapGrowth = 0.03;   // ... growing by this share per frame missed
constexpr double kMaxGapGate = 0.4;
constexpr double kMinimumGate = 3;    // pixels
constexpr int kExtrapolatedFrames = 2;  // a short gap is bridged at the joint's own velocity
constexpr double kMinimumScale = 10;  // pixels

// The neighbours in the leg whose offset places a joint that has gone missing, nearest first.
constexpr std::array<std::array<int, 2>, kJointCount> kAnchors = {{
    {1, 2},  // hip: knee, ankle
    {0, 2},  // knee: hip, ankle
    {1, 3},  // ankle: knee, heel
    {2, 4},  // heel: ankle, toes
    {3, 2},  // toes: heel, ankle
}};

double Distance(JointPosition a, JointPosition b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

JointPosition PositionOf(const CMarker& m)
{
    return {static_cast<double>(m.x), static_cast<double>(m.y)};
}

using Positions = std::array<std::optional<JointPosition>, kJointCount>;

// The leg's length: hip to knee to ankle, else the widest spread of the joints seen.
double LegScale(const Positions& p)
{
    double scale = 0;
    if (p[0] && p[1] && p[2]) {
        scale = Distance(*p[0], *p[1]) + Distance(*p[1], *p[2]);
    } else {
        for (const auto& a : p)
            for (const auto& b : p)
                if (a && b)
                    scale = std::max(scale, Distance(*a, *b));
    }
    return std::max(scale, kMinimumScale);
}

} // namespace

void CJointTracker::Start(const CMarkerList& seed, const JointMarkers& joints,
                          const std::array<std::optional<EarlierSighting>, kJointCount>& earlier)
{
    m_joints = {};
    Positions now;
    for (int j = 0; j < kJointCount; ++j) {
        const int m = joints[static_cast<std::size_t>(j)];
        if (m >= 0)
            now[static_cast<std::size_t>(j)] = PositionOf(seed[static_cast<std::size_t>(m)]);
    }
    m_scale = LegScale(now);
    for (int j = 0; j < kJointCount; ++j)
        if (now[static_cast<std::size_t>(j)])
            Observe(j, *now[static_cast<std::size_t>(j)]);
    RememberOffsets(now);
    for (int j = 0; j < kJointCount; ++j) {
        Joint& joint = m_joints[static_cast<std::size_t>(j)];
        const auto& sighting = earlier[static_cast<std::size_t>(j)];
        if (joint.known || !sighting)
            continue;
        joint.known = true;
        joint.at = sighting->at;
        joint.missed = std::max(1, sighting->framesAgo);
        for (int a : kAnchors[static_cast<std::size_t>(j)])
            if (const auto& anchor = now[static_cast<std::size_t>(a)]) {
                joint.anchor = a;
                joint.offset = {joint.at.x - anchor->x, joint.at.y - anchor->y};
                break;
            }
    }
}

void CJointTracker::Observe(int j, JointPosition at)
{
    Joint& joint = m_joints[static_cast<std::size_t>(j)];
    if (joint.known) {
        const double frames = joint.missed + 1;
        joint.velocity = {(at.x - joint.at.x) / frames, (at.y - joint.at.y) / frames};
        joint.moving = true;
    }
    joint.known = true;
    joint.at = at;
    joint.missed = 0;
}

void CJointTracker::RememberOffsets(const Positions& now)
{
    for (int j = 0; j < kJointCount; ++j) {
        const auto& p = now[static_cast<std::size_t>(j)];
        if (!p)
            continue;
        Joint& joint = m_joints[static_cast<std::size_t>(j)];
        joint.anchor = -1;
        for (int a : kAnchors[static_cast<std::size_t>(j)])
            if (const auto& anchor = now[static_cast<std::size_t>(a)]) {
                joint.anchor = a;
                joint.offset = {p->x - anchor->x, p->y - anchor->y};
                break;
            }
    }
}

double CJointTracker::Gate(const Joint& joint) const
{
    double share = kFirstGate;
    double speed = 0;
    if (joint.missed > 0) {
        share = std::min(kGapGate + kGapGrowth * joint.missed, kMaxGapGate);
    } else if (joint.moving) {
        share = kGate;
        speed = std::hypot(joint.velocity.x, joint.velocity.y);
    }
    return std::max(kMinimumGate, share * m_scale + kSpeedGate * speed);
}

JointMarkers CJointTracker::Step(const CMarkerList& frame)
{
    JointMarkers taken;
    taken.fill(-1);
    std::vector<bool> used(frame.size(), false);
    Positions now;

    // Matches `rows` (joints with their predictions) to the markers still free.
    auto assign = [&](const std::vector<int>& rows, const std::vector<JointPosition>& predicted) {
        std::vector<int> free;
        for (std::size_t m = 0; m < frame.size(); ++m)
            if (!used[m])
                free.push_back(static_cast<int>(m));
        CostMatrix cost(rows.size(), std::vector<double>(free.size()));
        std::vector<double> gate(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            gate[r] = Gate(m_joints[static_cast<std::size_t>(rows[r])]);
            for (std::size_t c = 0; c < free.size(); ++c)
                cost[r][c] = Distance(predicted[r], PositionOf(frame[static_cast<std::size_t>(free[c])]));
        }
        const std::vector<int> match = OptimalAssignment(cost, gate);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (match[r] < 0)
                continue;
            const int m = free[static_cast<std::size_t>(match[r])];
            used[static_cast<std::size_t>(m)] = true;
            taken[static_cast<std::size_t>(rows[r])] = m;
            now[static_cast<std::size_t>(rows[r])] = PositionOf(frame[static_cast<std::size_t>(m)]);
        }
    };

    // First the joints seen in the frame before, at constant velocity.
    std::vector<int> rows;
    std::vector<JointPosition> predicted;
    for (int j = 0; j < kJointCount; ++j) {
        const Joint& joint = m_joints[static_cast<std::size_t>(j)];
        if (!joint.known || joint.missed > 0)
            continue;
        rows.push_back(j);
        predicted.push_back(joint.moving ? JointPosition{joint.at.x + joint.velocity.x, joint.at.y + joint.velocity.y}
                                         : joint.at);
    }
    assign(rows, predicted);

    // Then the joints in a gap: a short one bridged at their own velocity, a longer one placed
    // by the neighbour found just now.
    rows.clear();
    predicted.clear();
    for (int j = 0; j < kJointCount; ++j) {
        const Joint& joint = m_joints[static_cast<std::size_t>(j)];
        if (!joint.known || joint.missed == 0)
            continue;
        const int frames = joint.missed + 1;
        JointPosition guess = joint.at;
        if (joint.moving && frames <= kExtrapolatedFrames)
            guess = {joint.at.x + joint.velocity.x * frames, joint.at.y + joint.velocity.y * frames};
        else if (joint.anchor >= 0 && now[static_cast<std::size_t>(joint.anchor)])
            guess = {now[static_cast<std::size_t>(joint.anchor)]->x + joint.offset.x,
                     now[static_cast<std::size_t>(joint.anchor)]->y + joint.offset.y};
        rows.push_back(j);
        predicted.push_back(guess);
    }
    assign(rows, predicted);

    // A joint found again after a gap moves on with its neighbour: its own average over the
    // gap says little about where it heads now.
    std::array<bool, kJointCount> found{};
    for (int j = 0; j < kJointCount; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        found[jj] = now[jj] && m_joints[jj].missed > 0;
        if (now[jj] && !found[jj])
            Observe(j, *now[jj]);
    }
    for (int j = 0; j < kJointCount; ++j) {
        Joint& joint = m_joints[static_cast<std::size_t>(j)];
        if (found[static_cast<std::size_t>(j)]) {
            const Joint* anchor = joint.anchor >= 0 ? &m_joints[static_cast<std::size_t>(joint.anchor)] : nullptr;
            joint.moving = anchor && anchor->moving && anchor->missed == 0 && now[static_cast<std::size_t>(joint.anchor)];
            joint.velocity = joint.moving ? anchor->velocity : JointPosition{};
            joint.at = *now[static_cast<std::size_t>(j)];
            joint.missed = 0;
        } else if (!now[static_cast<std::size_t>(j)] && joint.known) {
            ++joint.missed;
        }
    }
    RememberOffsets(now);
    return taken;
}

} // namespace markora
