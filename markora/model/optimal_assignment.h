#pragma once

#include <vector>

namespace markora {

/// Cost of matching row i with column j: cost[i][j]; every row has the same number of columns.
using CostMatrix = std::vector<std::vector<double>>;

// Both matchings below are exact, by dynamic programming over the columns in order and the set
// of rows already matched: linear in the columns however many junk columns there are, and
// exponential in the rows, of which there may be at most kMostAssignedRows.
//
// Ties: of matchings with the same least total (summed column by column, in column order), the
// one whose set of matched rows is least as a number (row r counting 2^r) is taken; within it
// the last column takes the highest-numbered row it can while the rest still reach that total,
// then the column before it, and so on, a column staying unmatched only when no row can take it
// at that total.

/// The most rows the matchings take.
inline constexpr unsigned kMostAssignedRows = 12;

/// The one-to-one matching of rows to columns of least total cost, where a row may also stay
/// unmatched at the price leaveCost[i]; a pair dearer than its row's leave cost is therefore
/// never taken, which makes leaveCost a per-row gate. Columns left over cost nothing.
/// Returns the column of each row, or -1 for a row left unmatched. Throws
/// std::invalid_argument on ragged rows, a leave cost per row missing, a cost that is not
/// finite, or more than kMostAssignedRows rows.
std::vector<int> OptimalAssignment(const CostMatrix& cost, const std::vector<double>& leaveCost);

/// The matching of least total cost among those that match as many rows as there are columns
/// (every row when the columns are as many or more). Returns and throws as OptimalAssignment.
std::vector<int> OptimalCompleteAssignment(const CostMatrix& cost);

} // namespace markora
