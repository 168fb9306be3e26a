/*
 * Picks the five markers of a frame that look most like a leg in side view and derives the joints
 * and the walking direction from them. FindLeg is the core: it tries the choices of five, orders
 * each from the top and keeps the one with the lowest LegMisfit. WalkingDirection runs it over a
 * stretch of frames and adds up two cues; SideViewJoints takes the resulting sign to tell heel
 * from toes. Nothing is kept between calls.
 */
#include "markora/model/side_view_labelling.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace markora {
namespace {

// Enough frames for a few gait cycles at any common frame rate.
constexpr std::size_t kDirectionFrames = 300;

// Markers a, b, ... in order from the top (smallest y first, then from the left).
void SortFromTop(const CMarkerList& frame, std::array<int, kJointCount>& order)
{
    // Indices are sorted, not markers, so the result still points into the frame; markers on the
    // same spot keep their index order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const CMarker& ma = frame[static_cast<std::size_t>(a)];
        const CMarker& mb = frame[static_cast<std::size_t>(b)];
        return ma.y != mb.y ? ma.y < mb.y : ma.x < mb.x;
    });
}

double Distance(const CMarker& a, const CMarker& b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

int Sign(double v)
{
    return (v > 0) - (v < 0);
}

// How far from vertical a segment from `upper` down to `lower` leans beyond 45 degrees.
double Lean(const CMarker& upper, const CMarker& lower)
{
    // Rows grow downwards, so dy is positive for a hanging segment. With dy 100, a dx of 80 costs
    // nothing and a dx of 150 costs 0.5; a level or rising segment costs at least 1.
    const double dy = static_cast<double>(lower.y) - upper.y;
    const double dx = std::abs(static_cast<double>(lower.x) - upper.x);
    return dy > 0 ? std::max(0.0, dx / dy - 1) : 1 + dx;
}

// Lower is more leg-like; hip, knee, ankle, foot, foot from the top.
double LegMisfit(const CMarkerList& frame, const std::array<int, kJointCount>& m)
{
    auto at = [&](int k) -> const CMarker& { return frame[static_cast<std::size_t>(m[static_cast<std::size_t>(k)])]; };
    const double thigh = Distance(at(0), at(1)), shank = Distance(at(1), at(2));
    // Rules out coinciding markers before the divisions and the logarithm below.
    if (thigh < 1 || shank < 1)
        return std::numeric_limits<double>::infinity();
    // The farther foot marker counts: with a shank of 100 pixels, one 80 pixels from the ankle
    // gives 0.8 and costs 0.2.
    const double reach = std::max(Distance(at(3), at(2)), Distance(at(4), at(2))) / shank;
    // The logarithm charges a thigh twice as long as the shank the same as one half as long.
    return std::abs(std::log(thigh / shank)) + Lean(at(0), at(1)) + Lean(at(1), at(2)) + std::max(0.0, reach - 0.6);
}

} // namespace

std::optional<Leg> FindLeg(const CMarkerList& frame)
{
    const std::size_t n = frame.size();
    if (n < kJointCount || n > kMostLegCandidates)
        return std::nullopt;
    // Every choice of five, by a mask of n bits with five set.
    Leg best;
    best.misfit = std::numeric_limits<double>::infinity();
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (std::popcount(mask) != kJointCount)
            continue;
        std::array<int, kJointCount> pick{};
        std::size_t k = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (mask & (1u << i))
                pick[k++] = static_cast<int>(i);
        SortFromTop(frame, pick);
        // 0x1f is the lowest mask with five bits, so it comes first and fills `best` even when its
        // misfit is infinite; otherwise the indices could all stay 0.
        if (const double misfit = LegMisfit(frame, pick); misfit < best.misfit || mask == 0x1f)
            best = {pick, misfit};
    }
    return best;
}

int WalkingDirection(const std::vector<CMarkerList>& lists, std::size_t from)
{
    // Pointing: one vote per frame. Motion: the ankle's forward speed weighted by its lift.
    double pointing = 0;
    int pointingFrames = 0;
    struct Ankle {
        std::size_t frame;
        double x, y;
    };
    std::vector<Ankle> ankles;
    const std::size_t end = std::min(lists.size(), from + kDirectionFrames);
    for (std::size_t f = from; f < end; ++f) {
        const CMarkerList& frame = lists[f];
        const auto leg = FindLeg(frame);
        if (!leg)
            continue;
        const auto& order = leg->markers;
        const CMarker& ankle = frame[static_cast<std::size_t>(order[2])];
        const CMarker& a = frame[static_cast<std::size_t>(order[3])];
        const CMarker& b = frame[static_cast<std::size_t>(order[4])];
        const bool aIsToes = Distance(a, ankle) > Distance(b, ankle);
        const CMarker& toes = aIsToes ? a : b;
        const CMarker& heel = aIsToes ? b : a;
        pointing += Sign(toes.x - heel.x);
        ++pointingFrames;
        ankles.push_back({f, static_cast<double>(ankle.x), static_cast<double>(ankle.y)});
    }
    double lowest = 0;  // the ankle's largest row: the foot on the ground
    for (const Ankle& a : ankles)
        lowest = std::max(lowest, a.y);
    double motion = 0, motionWeight = 0;
    for (std::size_t k = 1; k + 1 < ankles.size(); ++k) {
        // The speed is taken across both neighbours, so the three frames must follow each other
        // without a gap.
        if (ankles[k - 1].frame + 1 != ankles[k].frame || ankles[k].frame + 1 != ankles[k + 1].frame)
            continue;
        const double lift = lowest - ankles[k].y;
        const double forward = ankles[k + 1].x - ankles[k - 1].x;
        // A lift of 20 rows with 6 pixels forward adds 120, a lift of 2 with 6 pixels back takes
        // 12; 108 / 132 then votes about 0.82.
        motion += lift * forward;
        motionWeight += std::abs(lift * forward);
    }
    // Each cue is scaled to -1 … 1, so neither wins by its number of frames or pixels; a tie gives
    // +1.
    const double vote = (pointingFrames > 0 ? pointing / pointingFrames : 0) + (motionWeight > 0 ? motion / motionWeight : 0);
    return vote < 0 ? -1 : 1;
}

JointMarkers SideViewJoints(const CMarkerList& frame, int direction)
{
    JointMarkers joints;
    joints.fill(-1);
    const auto leg = FindLeg(frame);
    if (!leg)
        return joints;
    const auto& order = leg->markers;
    for (int j = 0; j < 3; ++j)
        joints[static_cast<std::size_t>(j)] = order[static_cast<std::size_t>(j)];
    const int a = order[3], b = order[4];
    // With direction -1, x values of 100 and 140 compare as -100 and -140, so 100 is ahead. At
    // equal x the later marker b becomes the toes.
    const bool aAhead = direction * frame[static_cast<std::size_t>(a)].x > direction * frame[static_cast<std::size_t>(b)].x;
    joints[3] = aAhead ? b : a;
    joints[4] = aAhead ? a : b;
    return joints;
}

} // namespace markora
