#pragma once

#include "analyser/model/gait/sagittal_angles.h"

#include <array>
#include <vector>

namespace analyser::cycles {

/// Points of a cycle normalised to 0–100 %.
constexpr int kCyclePoints = 101;

/// The angles hip, knee, ankle by index, as the cycle statistics hold them.
enum AngleIndex { kHipAngle, kKneeAngle, kAnkleAngle, kAngleCount };

/// Mean and standard deviation (n − 1; 0 for a single cycle) of each angle over the complete
/// cycles of one side, at 0, 1, … 100 % of the cycle. An angle's cycle counts only when the
/// angle is known in every frame of it.
struct CycleStatistics {
    Side side = Side::Left;
    std::array<int, kAngleCount> cycles{};
    std::array<std::vector<double>, kAngleCount> mean;
    std::array<std::vector<double>, kAngleCount> sd;
};

/// One angle from heel strike `first` to the next at `last`, resampled to kCyclePoints by
/// linear interpolation between frames; empty when the angle is missing in one of its frames.
std::vector<double> NormalisedCycle(const std::vector<double>& angle, int first, int last);

/// The three angles of one cycle at 0, 1, … 100 %; an angle missing in a frame of it is empty.
using CycleCurves = std::array<std::vector<double>, kAngleCount>;

/// The angles from heel strike `first` to the next at `last`, each as NormalisedCycle gives it.
CycleCurves CycleCurvesOf(const std::vector<SagittalAngles>& angles, int first, int last);

/// The statistics over the given cycles (of any legs and recordings), each angle over the
/// cycles that hold it.
CycleStatistics StatisticsOf(const std::vector<CycleCurves>& cycles);

/// The statistics over the cycles between consecutive heel strikes; what lies before the first
/// and after the last heel strike is no complete cycle and is left out.
CycleStatistics CycleStatisticsOf(const std::vector<SagittalAngles>& angles, const std::vector<int>& heelStrikes);

} // namespace analyser::cycles
