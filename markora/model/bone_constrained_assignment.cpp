/*
 * Branch-and-bound search that hands each joint a marker or none, one row at a time. The given
 * start is first checked and priced, which yields the cost to beat. The descent then tries the
 * options of row 0, row 1 and so on, carrying the running cost down and undoing its marks on the
 * way back. A branch is dropped once it costs as much as the best full choice so far, so only
 * strictly cheaper choices replace the start.
 */
#include "markora/model/bone_constrained_assignment.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <stdexcept>

namespace markora {
namespace {

// Keeps references to the choices and places, so both must outlive the search. The cut-off relies
// on costs that never fall with depth: choice costs, leave cost and bone weight must not be
// negative.
class Search {
public:
    Search(const std::vector<std::vector<MarkerChoice>>& choices, double leaveCost, const std::vector<Bone>& bones,
           double boneWeight, const std::vector<MarkerPlace>& places)
        : m_choices(choices), m_leaveCost(leaveCost), m_boneWeight(boneWeight), m_places(places),
          m_bonesEndingAt(choices.size()), m_taken(choices.size(), -1), m_used(places.size(), false)
    {
        // Each bone is priced once, when the later of its two joints is decided.
        for (const Bone& bone : bones) {
            if (bone.first < 0 || bone.second < 0 || static_cast<std::size_t>(std::max(bone.first, bone.second)) >= choices.size())
                throw std::invalid_argument("bone joins a joint that is not there");
            // Filed under the later joint, since the earlier row is already decided when that one
            // is reached.
            m_bonesEndingAt[static_cast<std::size_t>(std::max(bone.first, bone.second))].push_back(bone);
        }
    }

    double Cost(const std::vector<int>& taken) const
    {
        std::vector<int> markers;
        std::copy_if(taken.begin(), taken.end(), std::back_inserter(markers), [](int m) { return m >= 0; });
        std::sort(markers.begin(), markers.end());
        // Sorting puts equal markers side by side, so one pass finds a duplicate; the -1 entries
        // were left out because several joints may go without.
        if (std::adjacent_find(markers.begin(), markers.end()) != markers.end())
            throw std::invalid_argument("start takes a marker twice");
        double total = 0;
        for (std::size_t r = 0; r < taken.size(); ++r) {
            if (taken[r] < 0) {
                total += m_leaveCost;
                continue;
            }
            const auto& options = m_choices[r];
            const auto it = std::find_if(options.begin(), options.end(), [&](const MarkerChoice& c) { return c.marker == taken[r]; });
            if (it == options.end())
                throw std::invalid_argument("start takes a marker that is not among the choices");
            total += it->cost + BoneCost(r, taken);
        }
        return total;
    }

    std::vector<int> Run(const std::vector<int>& start)
    {
        m_best = start;
        m_bestCost = Cost(start);
        Descend(0, 0);
        return m_best;
    }

private:
    // Example: markers at (0,0) and (3,4) lie 5 apart; with length 4 and weight 2 the bone adds 2
    // × |5 − 4| = 2. A bone with an unassigned end adds nothing.
    double BoneCost(std::size_t row, const std::vector<int>& taken) const
    {
        double total = 0;
        for (const Bone& bone : m_bonesEndingAt[row]) {
            const int a = taken[static_cast<std::size_t>(bone.first)], b = taken[static_cast<std::size_t>(bone.second)];
            if (a < 0 || b < 0)
                continue;
            const MarkerPlace& p = m_places.at(static_cast<std::size_t>(a));
            const MarkerPlace& q = m_places.at(static_cast<std::size_t>(b));
            total += m_boneWeight * std::abs(std::hypot(p.x - q.x, p.y - q.y) - bone.length);
        }
        return total;
    }

    // `cost` covers the rows before `row`; entries of m_taken from `row` on are not read until
    // they are set.
    void Descend(std::size_t row, double cost)
    {
        // Equality cuts too, so a tie keeps the earlier choice.
        if (cost >= m_bestCost)
            return;
        if (row == m_choices.size()) {
            m_bestCost = cost;
            m_best = m_taken;
            return;
        }
        for (const MarkerChoice& choice : m_choices[row]) {
            const auto m = static_cast<std::size_t>(choice.marker);
            // A marker index without a place throws std::out_of_range here.
            if (m_used.at(m))
                continue;
            m_used[m] = true;
            m_taken[row] = choice.marker;
            Descend(row + 1, cost + choice.cost + BoneCost(row, m_taken));
            m_used[m] = false;
        }
        // Leaving the joint empty is tried last, and also clears the row's last marker.
        m_taken[row] = -1;
        Descend(row + 1, cost + m_leaveCost);
    }

    const std::vector<std::vector<MarkerChoice>>& m_choices;
    double m_leaveCost;
    double m_boneWeight;
    const std::vector<MarkerPlace>& m_places;
    std::vector<std::vector<Bone>> m_bonesEndingAt;
    std::vector<int> m_taken;
    std::vector<bool> m_used;
    std::vector<int> m_best;
    double m_bestCost = 0;
};

} // namespace

std::vector<int> BoneConstrainedAssignment(const std::vector<std::vector<MarkerChoice>>& choices, double leaveCost,
                                           const std::vector<Bone>& bones, double boneWeight,
                                           const std::vector<MarkerPlace>& places, const std::vector<int>& start)
{
    if (start.size() != choices.size())
        throw std::invalid_argument("start needs one marker or -1 per joint");
    Search search(choices, leaveCost, bones, boneWeight, places);
    return search.Run(start);
}

} // namespace markora
