/*
 * Cuts angle curves at heel strikes, stretches each cycle to the same 101 points and takes mean
 * and SD point by point. CycleStatisticsOf runs the whole path for one leg, while CycleCurvesOf
 * and StatisticsOf can be called apart to pool cycles from several recordings. An empty curve
 * marks an angle that is unknown in a cycle, and the statistics skip it.
 */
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
        // Frames 10 to 40 at p = 25 give t = 17.5, halfway between frames 17 and 18. At p = 100, t
        // = 40 and f is held at 39 with w = 1, so f + 1 stays within the cycle and the value is
        // that of frame 40.
        const double t = first + (last - first) * (p / 100.0);
        const int f = std::min(static_cast<int>(t), last - 1);
        const double w = t - f;
        cycle[p] = angle[f] * (1 - w) + angle[f + 1] * w;
    }
    return cycle;
}

CycleCurves CycleCurvesOf(const std::vector<SagittalAngles>& angles, int first, int last)
{
    CycleCurves curves;
    if (first < 0 || last <= first || last >= static_cast<int>(angles.size()))
        return curves;
    // Copies just this cycle's frames, so frame first becomes index 0. The range test above must
    // come before this size is computed.
    std::vector<double> angle(static_cast<std::size_t>(last - first + 1));
    for (int a = 0; a < kAngleCount; ++a) {
        for (int f = first; f <= last; ++f)
            angle[f - first] = a == kHipAngle ? angles[f].hip : a == kKneeAngle ? angles[f].knee : angles[f].ankle;
        curves[a] = NormalisedCycle(angle, 0, last - first);
    }
    return curves;
}

CycleStatistics StatisticsOf(const std::vector<CycleCurves>& cycles)
{
    CycleStatistics statistics;
    for (int a = 0; a < kAngleCount; ++a) {
        // Points into cycles rather than copying the curves. Each angle has its own list, so a
        // cycle lacking the ankle still counts for hip and knee.
        std::vector<const std::vector<double>*> known;
        for (const CycleCurves& cycle : cycles)
            if (!cycle[a].empty())
                known.push_back(&cycle[a]);
        statistics.cycles[a] = static_cast<int>(known.size());
        if (known.empty())
            continue;
        statistics.mean[a].assign(kCyclePoints, 0);
        statistics.sd[a].assign(kCyclePoints, 0);
        const double n = static_cast<double>(known.size());
        for (int p = 0; p < kCyclePoints; ++p) {
            double sum = 0;
            for (const auto* cycle : known)
                sum += (*cycle)[p];
            const double mean = sum / n;
            double squares = 0;
            for (const auto* cycle : known)
                squares += ((*cycle)[p] - mean) * ((*cycle)[p] - mean);
            statistics.mean[a][p] = mean;
            // A single cycle would divide by n - 1 = 0, hence the 0.
            statistics.sd[a][p] = known.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
        }
    }
    return statistics;
}

CycleStatistics CycleStatisticsOf(const std::vector<SagittalAngles>& angles, const std::vector<int>& heelStrikes)
{
    std::vector<CycleCurves> cycles;
    // Neighbouring cycles share a strike: three strikes give two cycles. Writing i + 1 < size
    // keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < heelStrikes.size(); ++i)
        cycles.push_back(CycleCurvesOf(angles, heelStrikes[i], heelStrikes[i + 1]));
    return StatisticsOf(cycles);
}

} // namespace analyser::cycles
