/*
 * Assigns rows to columns at the least total cost by dynamic programming over sets of rows. Both
 * public functions go through Solve, which checks the input, adds the columns one at a time, picks
 * the best final set and walks back to find its pairs. The work grows with columns × rows ×
 * 2^rows, so the cap on rows matters while columns have none. The result holds each row's column,
 * or -1 for a row left out.
 */
#include "markora/model/optimal_assignment.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace markora {
namespace {

// Costs must be finite because Solve uses infinity to mark a set it cannot reach. An empty matrix
// passes, as front() is called only inside the loop over rows.
void Check(const CostMatrix& cost, const std::vector<double>* leaveCost)
{
    if (cost.size() > kMostAssignedRows)
        throw std::invalid_argument("assignment of more rows than it takes");
    if (leaveCost && leaveCost->size() != cost.size())
        throw std::invalid_argument("assignment needs one leave cost per row");
    for (const auto& row : cost) {
        if (row.size() != cost.front().size())
            throw std::invalid_argument("assignment rows differ in length");
        for (double c : row)
            if (!std::isfinite(c))
                throw std::invalid_argument("assignment cost is not finite");
    }
    if (leaveCost)
        for (double c : *leaveCost)
            if (!std::isfinite(c))
                throw std::invalid_argument("assignment leave cost is not finite");
}

/// With leave costs: the least total of matched pairs and left rows; without: the least total
/// among the matchings of min(rows, columns) pairs.
std::vector<int> Solve(const CostMatrix& cost, const std::vector<double>* leaveCost)
{
    Check(cost, leaveCost);
    const std::size_t rows = cost.size();
    if (rows == 0)
        return {};
    const std::size_t columns = cost.front().size();
    const unsigned sets = 1u << rows;

    // least[set]: the least total of matching exactly the rows in `set` to the columns so far;
    // taken[c][set]: the row column c − 1 took on the way there, or kSkipped.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    constexpr std::int8_t kSkipped = -1;
    std::vector<double> least(sets, kNone), next(sets);
    std::vector<std::vector<std::int8_t>> taken(columns + 1, std::vector<std::int8_t>(sets, kSkipped));
    least[0] = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        std::fill(next.begin(), next.end(), kNone);
        for (unsigned set = 0; set < sets; ++set) {
            const double here = least[set];
            if (here == kNone)
                continue;
            // The column stays unused here. Smaller sets come first, so next[set] may already hold
            // a total that matches this column, and only a lower one replaces it.
            if (here < next[set]) {
                next[set] = here;
                taken[c + 1][set] = kSkipped;
            }
            for (std::size_t r = 0; r < rows; ++r) {
                const unsigned bit = 1u << r;
                if (set & bit)
                    continue;
                const double total = here + cost[r][c];
                if (total < next[set | bit]) {
                    next[set | bit] = total;
                    taken[c + 1][set | bit] = static_cast<std::int8_t>(r);
                }
            }
        }
        least.swap(next);
    }

    const int wanted = static_cast<int>(std::min(rows, columns));
    unsigned best = 0;
    double bestTotal = kNone;
    for (unsigned set = 0; set < sets; ++set) {
        if (least[set] == kNone)
            continue;
        double total = least[set];
        // With one row of cost 9 and leave cost 5, the empty set totals 5 and wins over 9; on a
        // tie the lower-numbered set stays.
        if (leaveCost) {
            for (std::size_t r = 0; r < rows; ++r)
                if (!(set & (1u << r)))
                    total += (*leaveCost)[r];
        } else if (std::popcount(set) != wanted) {
            continue;
        }
        if (total < bestTotal) {
            bestTotal = total;
            best = set;
        }
    }

    std::vector<int> columnOf(rows, -1);
    // For complete matching of rows {1, 2} and {1, 5} the best total is 3: column 1 was taken by
    // row 0, which leaves the set of row 1 alone, and that took column 0, giving {1, 0}.
    for (std::size_t c = columns; c > 0; --c) {
        const int r = taken[c][best];
        if (r == kSkipped)
            continue;
        columnOf[static_cast<std::size_t>(r)] = static_cast<int>(c - 1);
        best &= ~(1u << r);
    }
    return columnOf;
}

} // namespace

std::vector<int> OptimalAssignment(const CostMatrix& cost, const std::vector<double>& leaveCost)
{
    return Solve(cost, &leaveCost);
}

std::vector<int> OptimalCompleteAssignment(const CostMatrix& cost)
{
    return Solve(cost, nullptr);
}

} // namespace markora
