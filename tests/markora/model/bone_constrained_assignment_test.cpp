/*
 * Checks the bone-aware assignment against an exhaustive search on small random problems, plus one
 * hand-made case and the inputs that must throw. A Problem bundles the arguments of one call so
 * that Cost can price any answer and BruteForce can try them all. Each random trial first builds a
 * start from the plain distance optimum, passes it through without bones, then adds bones and
 * demands the global minimum. Costs are compared there rather than assignments, so equally good
 * answers both pass.
 */
#include "markora/model/bone_constrained_assignment.h"

#include "markora/model/optimal_assignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace markora {
namespace {

struct Problem {
    std::vector<std::vector<MarkerChoice>> choices;
    double leave = 0;
    // The two ends of a bone are joint rows, that is indices into choices, while places is indexed
    // by marker number.
    std::vector<Bone> bones;
    double weight = 1;
    std::vector<MarkerPlace> places;
};

// Prices an assignment, where a negative entry means the joint goes without a marker and costs
// leave. A marker that is not among the row's choices, or that an earlier row already took, makes
// the total infinite, so an invalid answer can never win the minimum or pass a comparison with a
// finite one.
double Cost(const Problem& p, const std::vector<int>& taken)
{
    double total = 0;
    for (std::size_t r = 0; r < taken.size(); ++r) {
        if (taken[r] < 0) {
            total += p.leave;
            continue;
        }
        bool found = false;
        for (const MarkerChoice& c : p.choices[r])
            if (c.marker == taken[r]) {
                total += c.cost;
                found = true;
            }
        if (!found)
            return std::numeric_limits<double>::infinity();
        for (std::size_t s = 0; s < r; ++s)
            if (taken[s] == taken[r])
                return std::numeric_limits<double>::infinity();
    }
    for (const Bone& b : p.bones) {
        const int m = taken[static_cast<std::size_t>(b.first)], n = taken[static_cast<std::size_t>(b.second)];
        // A bone counts only when both its joints have markers; leaving one end out drops its
        // length error as well.
        if (m >= 0 && n >= 0) {
            const MarkerPlace& u = p.places[static_cast<std::size_t>(m)];
            const MarkerPlace& v = p.places[static_cast<std::size_t>(n)];
            total += p.weight * std::abs(std::hypot(u.x - v.x, u.y - v.y) - b.length);
        }
    }
    return total;
}

// Every marker (or none) for every joint, one to one or not: the least cost of the valid ones.
double BruteForce(const Problem& p, std::vector<int>& taken, std::size_t row)
{
    // With five rows and six markers this leaf is reached 7^5 = 16807 times, which is why the
    // random problems stay small.
    if (row == p.choices.size())
        return Cost(p, taken);
    double best = std::numeric_limits<double>::infinity();
    for (int m = -1; m < static_cast<int>(p.places.size()); ++m) {
        taken[row] = m;
        best = std::min(best, BruteForce(p, taken, row + 1));
    }
    taken[row] = -1;
    return best;
}

TEST(BoneConstrainedAssignment, BonesDecideBetweenMarkersDistanceCannotTellApart)
{
    // Ankle and heel expected halfway between two markers: the shank's length says which is which.
    Problem p;
    p.places = {{0, 0}, {0, 100}, {20, 120}};  // knee, ankle, heel markers
    p.choices = {{{0, 0}}, {{1, 10}, {2, 10}}, {{1, 10}, {2, 10}}};
    p.leave = 50;
    p.bones = {{0, 1, 100}, {1, 2, 28}};
    // Both orders cost 20 by distance. This one adds bone errors of about 21.66 and 0.28, as
    // marker 2 lies 121.66 from the knee; the swapped order adds only 0.28.
    const std::vector<int> start = {0, 2, 1};  // by distance alone either way round
    EXPECT_EQ(BoneConstrainedAssignment(p.choices, p.leave, p.bones, 1, p.places, start), (std::vector<int>{0, 1, 2}));
    // Without bones the start already is an optimum and stays.
    EXPECT_EQ(BoneConstrainedAssignment(p.choices, p.leave, {}, 1, p.places, start), start);
}

TEST(BoneConstrainedAssignment, MatchesBruteForceAndWithoutBonesTheDistanceOptimum)
{
    std::mt19937 rng(14);
    std::uniform_int_distribution<int> rowCount(1, 5), markerCount(0, 6), choiceCount(0, 4);
    std::uniform_real_distribution<double> coordinate(0, 100), cost(0, 60);
    for (int trial = 0; trial < 400; ++trial) {
        Problem p;
        const auto rows = static_cast<std::size_t>(rowCount(rng));
        p.places.resize(static_cast<std::size_t>(markerCount(rng)));
        for (MarkerPlace& m : p.places)
            m = {coordinate(rng), coordinate(rng)};
        p.leave = 40;
        // Pairs that are no choice cost 41, one more than leaving the joint out, so they can be
        // recognised and removed from the start below.
        CostMatrix matrix(rows, std::vector<double>(p.places.size(), p.leave + 1));
        p.choices.resize(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            std::vector<int> markers(p.places.size());
            for (std::size_t m = 0; m < markers.size(); ++m)
                markers[m] = static_cast<int>(m);
            std::shuffle(markers.begin(), markers.end(), rng);
            markers.resize(std::min<std::size_t>(markers.size(), static_cast<std::size_t>(choiceCount(rng))));
            for (int m : markers) {
                p.choices[r].push_back({m, cost(rng)});
                matrix[r][static_cast<std::size_t>(m)] = p.choices[r].back().cost;
            }
        }
        std::vector<int> start = OptimalAssignment(matrix, std::vector<double>(rows, p.leave));
        // A start may name only listed choices. Dropping each pair dearer than leave removes the
        // 41 fillers and also real choices costing 40 to 60, which never raises the total.
        for (std::size_t r = 0; r < rows; ++r)
            if (start[r] >= 0 && matrix[r][static_cast<std::size_t>(start[r])] > p.leave)
                start[r] = -1;
        ASSERT_NEAR(Cost({p.choices, p.leave, {}, 1, p.places}, BoneConstrainedAssignment(p.choices, p.leave, {}, 1, p.places, start)),
                    Cost({p.choices, p.leave, {}, 1, p.places}, start), 1e-9)
            << "trial " << trial;

        // Bones chain neighbouring rows with random lengths; a single row gets none.
        for (std::size_t r = 1; r < rows; ++r)
            p.bones.push_back({static_cast<int>(r - 1), static_cast<int>(r), coordinate(rng)});
        p.weight = 1.5;
        const std::vector<int> best = BoneConstrainedAssignment(p.choices, p.leave, p.bones, p.weight, p.places, start);
        std::vector<int> scratch(rows, -1);
        // The brute force minimum is finite, since leaving every joint out is valid, so an invalid
        // result with infinite cost fails here.
        ASSERT_NEAR(Cost(p, best), BruteForce(p, scratch, 0), 1e-9) << "trial " << trial;
    }
}

TEST(BoneConstrainedAssignment, RefusesAStartThatIsNoChoice)
{
    const std::vector<std::vector<MarkerChoice>> choices = {{{0, 1}}, {{0, 1}}};
    const std::vector<MarkerPlace> places = {{0, 0}};
    // One entry for two rows.
    EXPECT_THROW(BoneConstrainedAssignment(choices, 5, {}, 1, places, {0}), std::invalid_argument);
    // Both rows take marker 0.
    EXPECT_THROW(BoneConstrainedAssignment(choices, 5, {}, 1, places, {0, 0}), std::invalid_argument);
    // Marker 1 has a place but is not among the first row's choices.
    EXPECT_THROW(BoneConstrainedAssignment(choices, 5, {}, 1, {{0, 0}, {1, 1}}, {1, -1}), std::invalid_argument);
    // The start is valid here; the bone names row 2 where only rows 0 and 1 exist.
    EXPECT_THROW(BoneConstrainedAssignment(choices, 5, {{0, 2, 1}}, 1, places, {-1, -1}), std::invalid_argument);
}

} // namespace
} // namespace markora
