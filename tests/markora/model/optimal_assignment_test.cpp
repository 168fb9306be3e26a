/*
 * Checks two matchings of rows to columns: one where a row may stay out at its own leave cost, and
 * one that must make as many pairs as the smaller side allows. Cases worked by hand fix exact
 * answers, also among ties, while random cases are compared with two exhaustive searches. Total
 * prices a returned matching, so that the random test can judge it by cost and not by which of
 * several equal matchings it is.
 */
#include "markora/model/optimal_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

namespace markora {
namespace {

// Total of a matching, leave costs included; infinity when it is not one to one.
double Total(const CostMatrix& cost, const std::vector<double>& leave, const std::vector<int>& match)
{
    double total = 0;
    std::vector<int> columns;
    for (std::size_t i = 0; i < match.size(); ++i) {
        // A negative entry marks a row left unmatched, which pays its leave cost.
        if (match[i] < 0) {
            total += leave[i];
            continue;
        }
        total += cost[i][static_cast<std::size_t>(match[i])];
        columns.push_back(match[i]);
    }
    // Sorting puts a column taken twice side by side; the infinite total then fails the comparison
    // with the exhaustive optimum.
    std::sort(columns.begin(), columns.end());
    if (std::adjacent_find(columns.begin(), columns.end()) != columns.end())
        return std::numeric_limits<double>::infinity();
    return total;
}

// Every partial one-to-one matching, the least total.
double BruteForce(const CostMatrix& cost, const std::vector<double>& leave, std::size_t row, std::vector<bool>& used)
{
    if (row == cost.size())
        return 0;
    // Either the row is left at its price or it takes one free column, and the best total of the
    // rows below is added to each choice.
    double best = leave[row] + BruteForce(cost, leave, row + 1, used);
    for (std::size_t j = 0; j < cost[row].size(); ++j) {
        if (used[j])
            continue;
        used[j] = true;
        best = std::min(best, cost[row][j] + BruteForce(cost, leave, row + 1, used));
        // The column is freed again so that the next choice and the caller find the set as it was.
        used[j] = false;
    }
    return best;
}

// Every matching of exactly min(rows, columns) pairs, the least total.
double BruteForceComplete(const CostMatrix& cost, std::size_t row, std::size_t pairs, std::vector<bool>& used)
{
    const double none = std::numeric_limits<double>::infinity();
    if (row == cost.size())
        return pairs == 0 ? 0 : none;
    // A row may be skipped only while more rows remain than pairs are still to be made. With 3
    // rows and 2 pairs one skip is allowed, and after it both remaining rows must take a column.
    double best = cost.size() - row > pairs ? BruteForceComplete(cost, row + 1, pairs, used) : none;
    for (std::size_t j = 0; pairs > 0 && j < cost[row].size(); ++j) {
        if (used[j])
            continue;
        used[j] = true;
        best = std::min(best, cost[row][j] + BruteForceComplete(cost, row + 1, pairs - 1, used));
        used[j] = false;
    }
    return best;
}

TEST(OptimalAssignment, SmallCasesByHand)
{
    struct Case {
        std::string name;
        CostMatrix cost;
        std::vector<double> leave;
        std::vector<int> expected;
    };
    // In the greedy case row 0 would grab column 0 for 1 and push row 1 to 10, 11 in all, while
    // the answer costs 2 + 1 = 3. In the case where a row leaves, row 0 pays 2 and row 1 its leave
    // cost of 4, 6 in all; giving column 0 to row 1 would cost 3 + 50.
    const std::vector<Case> cases = {
        {"nothing to match", {}, {}, {}},
        {"no columns: every row left", {{}, {}}, {5, 5}, {-1, -1}},
        {"greedy would be wrong", {{1, 2}, {1, 10}}, {100, 100}, {1, 0}},
        {"a pair dearer than the gate is never taken", {{7, 20}}, {6}, {-1}},
        {"junk columns stay over", {{9, 1, 8}, {3, 9, 9}}, {5, 5}, {1, 0}},
        {"two rows want one column: the other is left", {{1}, {2}}, {4, 4}, {0, -1}},
        {"a row leaves when that frees a cheaper whole", {{2, 100}, {3, 100}}, {50, 4}, {0, -1}},
        {"more rows than columns", {{5}, {1}, {3}}, {9, 9, 9}, {-1, 0, -1}},
        {"negative costs are fine", {{-5, 0}, {0, -5}}, {1, 1}, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptimalAssignment(c.cost, c.leave), c.expected) << c.name;
}

// Of equally good matchings the one with the least set of matched rows; in it the last column
// takes the highest row it can, then the column before it.
TEST(OptimalAssignment, TiesFollowOneRule)
{
    struct Case {
        std::string name;
        CostMatrix cost;
        std::vector<double> leave; ///< empty: OptimalCompleteAssignment
        std::vector<int> expected;
    };
    // The case with all ties at once shows the order of the rule: column 2 goes to row 1, the
    // highest row, then column 1 to row 0, and column 0 stays over. A pair at exactly the leave
    // cost is not made, since the smaller set of matched rows wins.
    const std::vector<Case> cases = {
        {"the last column takes the highest row", {{1, 1}, {1, 1}}, {5, 5}, {0, 1}},
        {"of two equal columns the later", {{1, 1}}, {5}, {1}},
        {"leaving at the pair's own price: left", {{5}}, {5}, {-1}},
        {"two rows for one column: the lower row", {{2}, {2}}, {3, 3}, {0, -1}},
        {"complete: of equal columns the last", {{1, 1, 1}}, {}, {2}},
        {"complete: of equal rows the lower", {{3}, {3}}, {}, {0, -1}},
        {"complete: all ties at once", {{4, 4, 4}, {4, 4, 4}}, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        const std::vector<int> match = c.leave.empty() ? OptimalCompleteAssignment(c.cost) : OptimalAssignment(c.cost, c.leave);
        EXPECT_EQ(match, c.expected) << c.name;
    }
}

TEST(OptimalAssignment, MatchesBruteForceOnRandomGatedCasesWithJunk)
{
    std::mt19937 rng(20261221);
    // The column count below is rows - 2 + extra, so it runs from two fewer to two more than the
    // rows, cut off at 0. At most 5 rows and 7 columns keep the exhaustive searches short.
    std::uniform_int_distribution<int> rowCount(0, 5), extra(0, 4);
    std::uniform_real_distribution<double> distance(0, 100), gate(10, 80);
    std::bernoulli_distribution integral(0.3);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::size_t rows = static_cast<std::size_t>(rowCount(rng));
        // Fewer, as many or more columns than rows: missing markers and junk blobs.
        const std::size_t columns = static_cast<std::size_t>(std::max(0, static_cast<int>(rows) - 2 + extra(rng)));
        // Whole numbers now and then, so that ties between choices occur.
        const bool whole = integral(rng);
        // Rounding to tens leaves few distinct values, so equal costs and costs equal to a gate
        // come up often.
        auto draw = [&](auto& dist) { return whole ? std::round(dist(rng) / 10) * 10 : dist(rng); };
        CostMatrix cost(rows, std::vector<double>(columns));
        std::vector<double> leave(rows);
        for (std::size_t i = 0; i < rows; ++i) {
            leave[i] = draw(gate);
            for (double& c : cost[i])
                c = draw(distance);
        }
        const std::vector<int> match = OptimalAssignment(cost, leave);
        ASSERT_EQ(match.size(), rows);
        std::vector<bool> used(columns, false);
        const double best = BruteForce(cost, leave, 0, used);
        // Totals are compared, not the matchings, because with ties several matchings can be
        // optimal.
        ASSERT_NEAR(Total(cost, leave, match), best, 1e-9) << "trial " << trial;
        // A pair dearer than its row's leave cost could be improved by leaving the row, so an
        // optimal matching holds none.
        for (std::size_t i = 0; i < rows; ++i)
            if (match[i] >= 0)
                ASSERT_LE(cost[i][static_cast<std::size_t>(match[i])], leave[i]) << "trial " << trial;

        const std::vector<int> complete = OptimalCompleteAssignment(cost);
        const std::size_t pairs = std::min(rows, columns);
        ASSERT_EQ(static_cast<std::size_t>(std::count_if(complete.begin(), complete.end(), [](int c) { return c >= 0; })), pairs)
            << "trial " << trial;
        std::fill(used.begin(), used.end(), false);
        // Leave costs of 0 make Total count the pairs alone, as the complete search does for
        // skipped rows.
        ASSERT_NEAR(Total(cost, std::vector<double>(rows, 0), complete), BruteForceComplete(cost, 0, pairs, used), 1e-9)
            << "trial " << trial;
    }
}

TEST(OptimalAssignment, RefusesMalformedInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(OptimalAssignment({{1, 2}, {3}}, {1, 1}), std::invalid_argument);
    EXPECT_THROW(OptimalAssignment({{1}}, {}), std::invalid_argument);
    EXPECT_THROW(OptimalAssignment({{nan}}, {1}), std::invalid_argument);
    EXPECT_THROW(OptimalAssignment({{1}}, {inf}), std::invalid_argument);
    EXPECT_THROW(OptimalCompleteAssignment({{1, 2}, {3}}), std::invalid_argument);
    // One row over the limit, with a well-formed matrix and a leave cost for each row, so that the
    // row count is the one thing to refuse.
    const CostMatrix tooMany(kMostAssignedRows + 1, std::vector<double>(2, 1.0));
    EXPECT_THROW(OptimalAssignment(tooMany, std::vector<double>(tooMany.size(), 1.0)), std::invalid_argument);
    EXPECT_THROW(OptimalCompleteAssignment(tooMany), std::invalid_argument);
    // The limit itself is still accepted, and the result has an entry for each row, though two
    // columns can match just two of them.
    const CostMatrix most(kMostAssignedRows, std::vector<double>(2, 1.0));
    EXPECT_EQ(OptimalCompleteAssignment(most).size(), most.size());
}

} // namespace
} // namespace markora
