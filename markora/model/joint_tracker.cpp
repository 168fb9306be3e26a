#include "markora/model/joint_tracker.h"

#include "markora/model/bone_constrained_assignment.h"
#include "markora/model/optimal_assignment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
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
constexpr int kCoastFrames = 8;
// A joint found again about a neighbour lies within this cosine of the side it lay on.
constexpr double kRingSpread = 0.5;         // ... and a longer one while no neighbour is seen to lead
constexpr double kMinimumScale = 10;  // pixels

// Bones keep their length in a side view: markers that would stretch one cost extra, pixel for
// pixel, which keeps neighbouring joints from trading markers. Thigh, shank and the foot's
// three distances.
constexpr double kBoneWeight = 2.0;
constexpr double kLengthLearning = 0.1;  // share of a new measurement in a bone's length
constexpr std::array<std::array<int, 2>, 5> kBones = {{{0, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 4}}};
constexpr std::size_t kChoices = 4;      // the nearest markers in reach a joint may take
// A bone fits while its length stays within this many pixels plus this share of its length
// (centres off by a pixel or two, a blurred streak's end); the knee may lie this share of the
// leg's length on the wrong side of the line from hip to ankle (a leg held straight).
constexpr double kBoneSlack = 3;
constexpr double kBoneStretch = 0.1;
constexpr double kTurnSlack = 0.03;
constexpr double kClearTurn = 0.06;      // a bend that tells the side
// A joint expected this share of the leg's length beyond the picture's edge is out of it.
constexpr double kEdgeMargin = 0.08;
// Three joints whose middle one lies to one side of the line through the other two in a side
// view: the knee bends one way, and the foot (ankle, heel, toes) is rigid, so a turn that flips
// means two of them traded markers.
constexpr std::array<std::array<int, 3>, CJointTracker::kTurnCount> kTurns = {{{0, 1, 2}, {2, 3, 4}}};

// The neighbours in the leg whose motion a joint found again after a gap takes on.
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

// The leg's length: hip to knee to ankle, else the widest spread of the joints seen.
double LegScale(const std::array<std::optional<JointPosition>, kJointCount>& p)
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
    m_offset = {};
    Positions now;
    for (int j = 0; j < kJointCount; ++j) {
        const int m = joints[static_cast<std::size_t>(j)];
        if (m >= 0)
            now[static_cast<std::size_t>(j)] = PositionOf(seed[static_cast<std::size_t>(m)]);
    }
    m_scale = LegScale(now);
    m_boneLength = {};
    for (std::size_t b = 0; b < kBones.size(); ++b) {
        const auto& p = now[static_cast<std::size_t>(kBones[b][0])];
        const auto& q = now[static_cast<std::size_t>(kBones[b][1])];
        if (p && q)
            m_boneLength[b] = Distance(*p, *q);
    }
    for (int j = 0; j < kJointCount; ++j)
        if (now[static_cast<std::size_t>(j)])
            Observe(j, *now[static_cast<std::size_t>(j)]);
    for (int j = 0; j < kJointCount; ++j) {
        Joint& joint = m_joints[static_cast<std::size_t>(j)];
        const auto& sighting = earlier[static_cast<std::size_t>(j)];
        if (joint.known || !sighting)
            continue;
        // Its bones as they were then.
        for (std::size_t b = 0; b < kBones.size(); ++b) {
            const auto& p = sighting->frameJoints[static_cast<std::size_t>(kBones[b][0])];
            const auto& q = sighting->frameJoints[static_cast<std::size_t>(kBones[b][1])];
            if (m_boneLength[b] <= 0 && p && q)
                m_boneLength[b] = Distance(*p, *q);
        }
        joint.known = true;
        joint.at = sighting->at;
        joint.missed = std::max(1, sighting->framesAgo);
        RememberOffsets(sighting->frameJoints);
    }
    RememberOffsets(now);
    m_side = {};
    LearnSides(now);
}

void CJointTracker::LearnSides(const Positions& now)
{
    for (std::size_t t = 0; t < kTurnCount; ++t) {
        const auto turn = Turn(now, t);
        if (m_side[t] == 0 && turn && std::abs(*turn) >= kClearTurn * m_scale)
            m_side[t] = *turn > 0 ? 1 : -1;
    }
}

void CJointTracker::SetMotion(const std::array<std::optional<JointPosition>, kJointCount>& motion, int direction)
{
    for (std::size_t j = 0; j < kJointCount; ++j) {
        Joint& joint = m_joints[j];
        if (!motion[j] || !joint.known || joint.missed > 0)
            continue;
        joint.velocity = {direction * motion[j]->x, direction * motion[j]->y};
        joint.moving = true;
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

void CJointTracker::RememberOffsets(const Positions& seen)
{
    for (std::size_t j = 0; j < kJointCount; ++j)
        for (std::size_t k = 0; k < kJointCount; ++k)
            if (j != k && seen[j] && seen[k])
                m_offset[j][k] = JointPosition{seen[j]->x - seen[k]->x, seen[j]->y - seen[k]->y};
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

JointPosition CJointTracker::Predicted(const Joint& joint)
{
    if (!joint.moving)
        return joint.at;
    const int frames = joint.missed + 1;
    return {joint.at.x + joint.velocity.x * frames, joint.at.y + joint.velocity.y * frames};
}

bool CJointTracker::Coasting(int j) const
{
    const Joint& joint = m_joints[static_cast<std::size_t>(j)];
    bool led = false;
    for (const auto& bone : kBones)
        for (int end = 0; end < 2; ++end)
            if (bone[static_cast<std::size_t>(end)] == j)
                led = led || m_joints[static_cast<std::size_t>(bone[static_cast<std::size_t>(1 - end)])].missed == 0;
    return joint.moving && joint.missed + 1 <= (led ? kExtrapolatedFrames : kCoastFrames);
}

std::vector<JointPosition> CJointTracker::Places(int j) const
{
    const Joint& joint = m_joints[static_cast<std::size_t>(j)];
    if (joint.missed == 0)
        return {Predicted(joint)};
    // In a gap: where its own motion leads, over a short gap only, and where each joint still
    // seen is heading, offset as the two lay when last seen together.
    std::vector<JointPosition> places;
    if (Coasting(j))
        places.push_back(Predicted(joint));
    for (std::size_t k = 0; k < kJointCount; ++k) {
        const Joint& other = m_joints[k];
        const auto& offset = m_offset[static_cast<std::size_t>(j)][k];
        if (offset && other.known && other.missed == 0) {
            const JointPosition at = Predicted(other);
            places.push_back({at.x + offset->x, at.y + offset->y});
        }
    }
    if (places.empty())
        places.push_back(joint.at);
    return places;
}

std::vector<CJointTracker::Ring> CJointTracker::Rings(int j) const
{
    std::vector<Ring> rings;
    if (m_joints[static_cast<std::size_t>(j)].missed == 0)
        return rings;
    for (std::size_t b = 0; b < kBones.size(); ++b)
        for (int end = 0; end < 2; ++end) {
            const int other = kBones[b][static_cast<std::size_t>(1 - end)];
            const Joint& neighbour = m_joints[static_cast<std::size_t>(other)];
            const auto& side = m_offset[static_cast<std::size_t>(j)][static_cast<std::size_t>(other)];
            if (kBones[b][static_cast<std::size_t>(end)] == j && m_boneLength[b] > 0 && neighbour.known && neighbour.missed == 0 && side)
                rings.push_back({Predicted(neighbour), m_boneLength[b], *side});
        }
    return rings;
}

bool CJointTracker::OutOfPicture(const std::vector<JointPosition>& places) const
{
    if (!m_picture)
        return false;
    const double margin = kEdgeMargin * m_scale;
    const PixelRect& p = *m_picture;
    return std::none_of(places.begin(), places.end(), [&](const JointPosition& at) {
        return at.x >= p.x - margin && at.x < p.x + p.width + margin && at.y >= p.y - margin && at.y < p.y + p.height + margin;
    });
}

JointMarkers CJointTracker::Assign(const CMarkerList& frame, const std::array<bool, kJointCount>& excluded) const
{
    // Every joint known so far competes for the markers in its reach at once, so that a joint
    // in a gap keeps a neighbour from taking its marker when it comes back. Leaving a joint
    // costs the same for all, so a joint with a wide gate is not the keenest to take a marker.
    std::vector<int> rows;
    std::vector<std::vector<JointPosition>> expected;
    for (int j = 0; j < kJointCount; ++j) {
        if (!m_joints[static_cast<std::size_t>(j)].known || excluded[static_cast<std::size_t>(j)])
            continue;
        std::vector<JointPosition> places = Places(j);
        if (OutOfPicture(places))
            continue;
        rows.push_back(j);
        expected.push_back(std::move(places));
    }
    std::vector<double> reach(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        reach[r] = Gate(m_joints[static_cast<std::size_t>(rows[r])]);
    const double leave = rows.empty() ? 0 : *std::max_element(reach.begin(), reach.end()) + 1;

    std::vector<MarkerPlace> places;
    for (const CMarker& m : frame)
        places.push_back({static_cast<double>(m.x), static_cast<double>(m.y)});
    std::vector<std::vector<MarkerChoice>> choices(rows.size());
    CostMatrix cost(rows.size(), std::vector<double>(frame.size(), leave + 1));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t m = 0; m < frame.size(); ++m) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const JointPosition& place : expected[r])
                nearest = std::min(nearest, Distance(place, {places[m].x, places[m].y}));
            if (nearest <= reach[r])
                choices[r].push_back({static_cast<int>(m), nearest});
        }
        // A joint long in a gap may have turned about a neighbour since.
        if (m_joints[static_cast<std::size_t>(rows[r])].missed > kExtrapolatedFrames)
            for (const Ring& ring : Rings(rows[r]))
                for (std::size_t m = 0; m < frame.size(); ++m) {
                    const JointPosition at{places[m].x, places[m].y};
                    const double dx = at.x - ring.centre.x, dy = at.y - ring.centre.y;
                    const double off = std::abs(std::hypot(dx, dy) - ring.length);
                    const double along = dx * ring.side.x + dy * ring.side.y;
                    if (off <= BoneTolerance(ring.length) && along >= kRingSpread * std::hypot(dx, dy) * std::hypot(ring.side.x, ring.side.y))
                        choices[r].push_back({static_cast<int>(m), off});
                }
        std::sort(choices[r].begin(), choices[r].end(), [](const MarkerChoice& a, const MarkerChoice& b) { return a.cost < b.cost; });
        if (choices[r].size() > kChoices)
            choices[r].resize(kChoices);
        for (const MarkerChoice& c : choices[r])
            cost[r][static_cast<std::size_t>(c.marker)] = c.cost;
    }
    // The optimum by distance alone starts the search that weighs the bones too.
    const std::vector<int> byDistance = OptimalAssignment(cost, std::vector<double>(rows.size(), leave));
    std::vector<int> start(rows.size(), -1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (byDistance[r] >= 0 && cost[r][static_cast<std::size_t>(byDistance[r])] <= leave)
            start[r] = byDistance[r];
    std::vector<Bone> bones;
    for (std::size_t b = 0; b < kBones.size(); ++b) {
        const auto first = std::find(rows.begin(), rows.end(), kBones[b][0]);
        const auto second = std::find(rows.begin(), rows.end(), kBones[b][1]);
        if (m_boneLength[b] > 0 && first != rows.end() && second != rows.end())
            bones.push_back({static_cast<int>(first - rows.begin()), static_cast<int>(second - rows.begin()), m_boneLength[b]});
    }
    const std::vector<int> match = BoneConstrainedAssignment(choices, leave, bones, kBoneWeight, places, start);
    JointMarkers taken;
    taken.fill(-1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        taken[static_cast<std::size_t>(rows[r])] = match[r];
    return taken;
}

double CJointTracker::BoneTolerance(double length)
{
    return kBoneSlack + kBoneStretch * length;
}

std::optional<double> CJointTracker::Turn(const Positions& now, std::size_t t)
{
    const auto& a = now[static_cast<std::size_t>(kTurns[t][0])];
    const auto& b = now[static_cast<std::size_t>(kTurns[t][1])];
    const auto& c = now[static_cast<std::size_t>(kTurns[t][2])];
    if (!a || !b || !c || Distance(*a, *c) < 1)
        return std::nullopt;
    return ((c->x - a->x) * (b->y - a->y) - (c->y - a->y) * (b->x - a->x)) / Distance(*a, *c);
}

double CJointTracker::Surprise(int j, JointPosition at) const
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const JointPosition& place : Places(j))
        nearest = std::min(nearest, Distance(place, at));
    return nearest / Gate(m_joints[static_cast<std::size_t>(j)]);
}

int CJointTracker::WorstMisfit(const Positions& now) const
{
    std::array<int, kJointCount> misfits{};
    std::array<int, kJointCount> fits{};
    for (std::size_t b = 0; b < kBones.size(); ++b) {
        const auto j = static_cast<std::size_t>(kBones[b][0]), k = static_cast<std::size_t>(kBones[b][1]);
        if (m_boneLength[b] <= 0 || !now[j] || !now[k])
            continue;
        const bool fit = std::abs(Distance(*now[j], *now[k]) - m_boneLength[b]) <= BoneTolerance(m_boneLength[b]);
        (fit ? fits : misfits)[j]++;
        (fit ? fits : misfits)[k]++;
    }
    // A flipped turn is blamed on the one of its joints farthest from where it was expected.
    for (std::size_t t = 0; t < kTurnCount; ++t) {
        const auto turn = Turn(now, t);
        if (m_side[t] == 0 || !turn || m_side[t] * *turn >= -kTurnSlack * m_scale)
            continue;
        int blamed = kTurns[t][0];
        for (int j : kTurns[t])
            if (Surprise(j, *now[static_cast<std::size_t>(j)]) > Surprise(blamed, *now[static_cast<std::size_t>(blamed)]))
                blamed = j;
        misfits[static_cast<std::size_t>(blamed)] += 2;
    }
    // A joint back from a gap is taken only on a bone that confirms it, or after a short gap
    // where its own motion leads; without any bone of known length to check, as it comes.
    for (std::size_t j = 0; j < kJointCount; ++j) {
        const Joint& joint = m_joints[j];
        if (!now[j] || joint.missed == 0 || fits[j] > 0)
            continue;
        if (Coasting(static_cast<int>(j))
            && Distance(*now[j], Predicted(joint)) <= kGate * m_scale + kSpeedGate * std::hypot(joint.velocity.x, joint.velocity.y))
            continue;
        bool checkable = false;
        for (std::size_t b = 0; b < kBones.size(); ++b) {
            const auto p = static_cast<std::size_t>(kBones[b][0]), q = static_cast<std::size_t>(kBones[b][1]);
            checkable = checkable || (m_boneLength[b] > 0 && (p == j || q == j));
        }
        if (checkable)
            ++misfits[j];
    }
    // The worst first: a wrong marker also spoils its right neighbours' bones, but those have
    // bones that fit as well.
    int worst = -1;
    for (int j = 0; j < kJointCount; ++j) {
        const auto jj = static_cast<std::size_t>(j);
        if (misfits[jj] == 0)
            continue;
        if (worst < 0) {
            worst = j;
            continue;
        }
        const auto w = static_cast<std::size_t>(worst);
        const auto key = [&](std::size_t i) { return std::tuple(misfits[i], -fits[i], m_joints[i].missed > 0); };
        if (key(jj) > key(w))
            worst = j;
    }
    return worst;
}

JointMarkers CJointTracker::Step(const CMarkerList& frame)
{
    // A joint whose marker does not fit is left out and the others matched again, so a marker
    // it took wrongly goes back to its own joint.
    std::array<bool, kJointCount> excluded{};
    JointMarkers taken;
    Positions now;
    for (;;) {
        taken = Assign(frame, excluded);
        now = {};
        for (std::size_t j = 0; j < kJointCount; ++j)
            if (taken[j] >= 0)
                now[j] = PositionOf(frame[static_cast<std::size_t>(taken[j])]);
        const int worst = WorstMisfit(now);
        if (worst < 0)
            break;
        excluded[static_cast<std::size_t>(worst)] = true;
    }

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
            joint.moving = false;
            joint.velocity = {};
            for (int a : kAnchors[static_cast<std::size_t>(j)]) {
                const Joint& anchor = m_joints[static_cast<std::size_t>(a)];
                if (anchor.moving && anchor.missed == 0 && now[static_cast<std::size_t>(a)] && !found[static_cast<std::size_t>(a)]) {
                    joint.moving = true;
                    joint.velocity = anchor.velocity;
                    break;
                }
            }
            joint.at = *now[static_cast<std::size_t>(j)];
            joint.missed = 0;
        } else if (!now[static_cast<std::size_t>(j)] && joint.known) {
            ++joint.missed;
        }
    }
    RememberOffsets(now);
    for (std::size_t b = 0; b < kBones.size(); ++b) {
        const auto& p = now[static_cast<std::size_t>(kBones[b][0])];
        const auto& q = now[static_cast<std::size_t>(kBones[b][1])];
        if (!p || !q)
            continue;
        const double length = Distance(*p, *q);
        m_boneLength[b] = m_boneLength[b] > 0 ? m_boneLength[b] + kLengthLearning * (length - m_boneLength[b]) : length;
    }
    LearnSides(now);
    return taken;
}

} // namespace markora
