#pragma once

#include <vector>

namespace markora {

/// Cost of matching row i with column j: cost[i][j]; every row has the same number of columns.
using CostMatrix = std::vector<std::vector<double>>;

/// The one-to-one matching of rows to columns of least total cost, where a row may also stay
/// unmatched at the price leaveCost[i]; a pair dearer than its row's leave cost is therefore
/// never taken, which makes leaveCost a per-row gate. Columns left over cost nothing.
/// Returns the column of each row, or -1 for a row left unmatched. Exact (Hungarian method),
/// O((rows + columns)³). Throws std::invalid_argument on ragged rows, a leave cost per row
/// missing, or a cost that is not finite.
std::vector<int> OptimalAssignment(const CostMatrix& cost, const std::vector<double>& leaveCost);

} // namespace markora
