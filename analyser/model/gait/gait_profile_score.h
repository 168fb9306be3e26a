#pragma once

#include "analyser/model/gait/gait_analysis.h"

#include <array>
#include <optional>

namespace analyser::cycles {

/// The movement analysis profile of one side against a reference: per angle the RMS difference
/// over 0–100 % of the cycle between the mean curves, and their RMS, the sagittal gait profile
/// score, in degrees. An angle that either lacks has no value, and then neither has the score.
struct ProfileScore {
    std::array<std::optional<double>, kAngleCount> angles;
    std::optional<double> score;
};

ProfileScore ProfileScoreOf(const CycleStatistics& curves, const CycleStatistics& reference);

/// The parameters the profile adds per side: profile_hip, profile_knee, profile_ankle,
/// gait_profile_score, in that order (the score's index is kAngleCount).
const std::array<const char*, kAngleCount + 1>& ProfileParameterNames();

/// The score's value of ProfileParameterNames()[index].
std::optional<double> ProfileValue(const ProfileScore& score, int index);

/// Adds each side's profile rows (unit deg) to the summary's parameters.
void AppendProfileScores(GaitSummary& summary, const CycleStatistics& reference);

} // namespace analyser::cycles
