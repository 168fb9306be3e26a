#include "markora/model/optimal_assignment.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace markora {
namespace {

void Check(const CostMatrix& cost, const std::vector<double>& leaveCost)
{
    if (leaveCost.size() != cost.size())
        throw std::invalid_argument("assignment needs one leave cost per row");
    for (const auto& row : cost) {
        if (row.size() != cost.front().size())
            throw std::invalid_argument("assignment rows differ in length");
        for (double c : row)
            if (!std::isfinite(c))
                throw std::invalid_argument("assignment cost is not finite");
    }
    for (double c : leaveCost)
        if (!std::isfinite(c))
            throw std::invalid_argument("assignment leave cost is not finite");
}

} // namespace

std::vector<int> OptimalAssignment(const CostMatrix& cost, const std::vector<double>& leaveCost)
{
    Check(cost, leaveCost);
    const std::size_t rows = cost.size();
    if (rows == 0)
        return {};
    const std::size_t columns = cost.front().size();

    // Each row gets a private "leave" column priced at its leave cost; another row's leave
    // column is barred by a price above any complete matching of real choices.
    double ceiling = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        ceiling = std::max(ceiling, std::abs(leaveCost[i]));
        for (double c : cost[i])
            ceiling = std::max(ceiling, std::abs(c));
    }
    const double barred = (ceiling + 1) * static_cast<double>(4 * (rows + 1));
    const std::size_t width = columns + rows;
    auto price = [&](std::size_t i, std::size_t j) {
        if (j < columns)
            return cost[i][j];
        return j - columns == i ? leaveCost[i] : barred;
    };

    // Hungarian method by shortest augmenting paths with row potentials u and column
    // potentials v; indices are 1-based so that column 0 can stand for the row being added.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> u(rows + 1, 0), v(width + 1, 0);
    std::vector<std::size_t> rowOf(width + 1, 0), way(width + 1, 0);
    for (std::size_t i = 1; i <= rows; ++i) {
        rowOf[0] = i;
        std::size_t j0 = 0;
        std::vector<double> slack(width + 1, kInf);
        std::vector<bool> visited(width + 1, false);
        do {
            visited[j0] = true;
            const std::size_t i0 = rowOf[j0];
            double delta = kInf;
            std::size_t j1 = 0;
            for (std::size_t j = 1; j <= width; ++j) {
                if (visited[j])
                    continue;
                const double reduced = price(i0 - 1, j - 1) - u[i0] - v[j];
                if (reduced < slack[j]) {
                    slack[j] = reduced;
                    way[j] = j0;
                }
                if (slack[j] < delta) {
                    delta = slack[j];
                    j1 = j;
                }
            }
            for (std::size_t j = 0; j <= width; ++j) {
                if (visited[j]) {
                    u[rowOf[j]] += delta;
                    v[j] -= delta;
                } else {
                    slack[j] -= delta;
                }
            }
            j0 = j1;
        } while (rowOf[j0] != 0);
        do {
            const std::size_t j1 = way[j0];
            rowOf[j0] = rowOf[j1];
            j0 = j1;
        } while (j0 != 0);
    }

    std::vector<int> columnOf(rows, -1);
    for (std::size_t j = 1; j <= columns; ++j)
        if (rowOf[j] != 0)
            columnOf[rowOf[j] - 1] = static_cast<int>(j - 1);
    return columnOf;
}

} // namespace markora
