/*
 * Scores how far the mean angle curves of a side lie from those of a reference, angle by angle and
 * in one total. The names and ProfileValue share one index, angles first and the total last, which
 * AppendProfileScores walks through to add its rows.
 */
#include "analyser/model/gait/gait_profile_score.h"

#include <cmath>

namespace analyser::cycles {

ProfileScore ProfileScoreOf(const CycleStatistics& curves, const CycleStatistics& reference)
{
    ProfileScore profile;
    double squares = 0;
    bool complete = true;
    for (int a = 0; a < kAngleCount; ++a) {
        if (curves.cycles[a] == 0 || reference.cycles[a] == 0) {
            // The loop goes on, so the other angles still get their values.
            complete = false;
            continue;
        }
        double sum = 0;
        for (int p = 0; p < kCyclePoints; ++p)
            sum += std::pow(curves.mean[a][p] - reference.mean[a][p], 2);
        profile.angles[a] = std::sqrt(sum / kCyclePoints);
        squares += *profile.angles[a] * *profile.angles[a];
    }
    // Angle scores of 3, 4 and 5 degrees give sqrt((9 + 16 + 25) / 3) = 4.08.
    if (complete)
        profile.score = std::sqrt(squares / static_cast<double>(kAngleCount));
    return profile;
}

const std::array<const char*, kAngleCount + 1>& ProfileParameterNames()
{
    static const std::array<const char*, kAngleCount + 1> names{"profile_hip", "profile_knee", "profile_ankle", "gait_profile_score"};
    return names;
}

std::optional<double> ProfileValue(const ProfileScore& score, int index)
{
    return index < kAngleCount ? score.angles[index] : score.score;
}

// Rows already there are not replaced, so a second call on the same summary would double them.
void AppendProfileScores(GaitSummary& summary, const CycleStatistics& reference)
{
    for (const CycleStatistics& side : summary.cycles) {
        const ProfileScore profile = ProfileScoreOf(side, reference);
        for (int i = 0; i <= kAngleCount; ++i)
            summary.parameters.push_back({SideCode(side.side), ProfileParameterNames()[i], ProfileValue(profile, i), "deg"});
    }
}

} // namespace analyser::cycles
