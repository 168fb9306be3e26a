#include "analyser/model/gait/gait_cycles.h"

#include <algorithm>
#include <cmath>

namespace analyser::cycles {

std::vector<double> NormalisedCycle(const std::vector<double>& angle, int first, int last)
{
    if (first < 0 || last <= first || last >= static_cast<int>(angle.size()))
        return {};
    for (int f = first; f <= last; ++f)
        if (!std::isfinite(angle[f]))
            return {};
    std::vector<double> cycle(kCyclePoints);
    for (int p = 0; p < kCyclePoints; ++p) {
        const double t = first + (last - first) * (p / 100.0);
        const int f = std::min(static_cast<int>(t), last - 1);
        const double w = t - f;
        cycle[p] = angle[f] * (1 - w) + angle[f + 1] * w;
    }
    return cycle;
}

CycleStatistics CycleStatisticsOf(const std::vector<SagittalAngles>& angles, const std::vector<int>& heelStrikes)
{
    CycleStatistics statistics;
    for (int a = 0; a < kAngleCount; ++a) {
        std::vector<double> angle(angles.size());
        for (std::size_t f = 0; f < angles.size(); ++f)
            angle[f] = a == kHipAngle ? angles[f].hip : a == kKneeAngle ? angles[f].knee : angles[f].ankle;
        std::vector<std::vector<double>> cycles;
        for (std::size_t i = 0; i + 1 < heelStrikes.size(); ++i)
            if (std::vector<double> cycle = NormalisedCycle(angle, heelStrikes[i], heelStrikes[i + 1]); !cycle.empty())
                cycles.push_back(std::move(cycle));
        statistics.cycles[a] = static_cast<int>(cycles.size());
        if (cycles.empty())
            continue;
        statistics.mean[a].assign(kCyclePoints, 0);
        statistics.sd[a].assign(kCyclePoints, 0);
        const double n = static_cast<double>(cycles.size());
        for (int p = 0; p < kCyclePoints; ++p) {
            double sum = 0;
            for (const auto& cycle : cycles)
                sum += cycle[p];
            const double mean = sum / n;
            double squares = 0;
            for (const auto& cycle : cycles)
                squares += (cycle[p] - mean) * (cycle[p] - mean);
            statistics.mean[a][p] = mean;
            statistics.sd[a][p] = cycles.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
        }
    }
    return statistics;
}

} // namespace analyser::cycles
