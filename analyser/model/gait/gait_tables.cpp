/*
 * Lays out an analysis or its summary as rows of text under a header row. Each table function
 * walks the legs, cycles or parameters it is given and sends measured numbers through Fixed, which
 * settles decimals and non-finite values in one place. A lacking value shows in two ways: an empty
 * cell for a number that is not finite, and n/a for a parameter that holds none.
 */
#include "analyser/model/gait/gait_tables.h"

#include "common/format_fixed.h"

#include <algorithm>
#include <cmath>

namespace analyser::cycles {
std::string Fixed(double value, int decimals)
{
    return std::isfinite(value) ? common::FormatFixed(value, decimals) : std::string();
}

// A value that is there but not finite comes out empty, not as n/a, since Fixed decides that case.
std::string ValueText(std::optional<double> value) { return value ? Fixed(*value) : "n/a"; }

TextTable KinematicsTable(const GaitAnalysis& analysis)
{
    TextTable rows{{"frame", "time_s", "side", "hip_deg", "knee_deg", "ankle_deg"}};
    for (const LegAnalysis& leg : analysis.legs)
        for (std::size_t f = 0; f < leg.angles.size(); ++f) {
            const SagittalAngles& a = leg.angles[f];
            // Frames count from 0, so frame 50 at 100 frames per second stands at 0.500 s.
            rows.push_back({std::to_string(f), Fixed(f / analysis.framesPerSecond), SideCode(leg.side), Fixed(a.hip),
                            Fixed(a.knee), Fixed(a.ankle)});
        }
    return rows;
}

TextTable EventsTable(const GaitAnalysis& analysis)
{
    TextTable rows{{"side", "event", "frame", "time_s"}};
    for (const LegAnalysis& leg : analysis.legs) {
        std::vector<std::pair<int, const char*>> events;
        for (int f : leg.events.heelStrikes)
            events.emplace_back(f, "heel_strike");
        for (int f : leg.events.toeOffs)
            events.emplace_back(f, "toe_off");
        // Pairs sort by frame first, which merges the two lists: strikes at 10 and 120 and a
        // toe-off at 70 come out as 10, 70, 120.
        std::sort(events.begin(), events.end());
        for (const auto& [frame, name] : events)
            rows.push_back({SideCode(leg.side), name, std::to_string(frame), Fixed(frame / analysis.framesPerSecond)});
    }
    return rows;
}

TextTable CyclesTable(const GaitSummary& summary)
{
    TextTable rows{{"side", "percent", "hip_mean_deg", "hip_sd_deg", "knee_mean_deg", "knee_sd_deg", "ankle_mean_deg",
                    "ankle_sd_deg"}};
    for (const CycleStatistics& c : summary.cycles) {
        for (int p = 0; p < kCyclePoints; ++p) {
            std::vector<std::string> row{SideCode(c.side), std::to_string(p)};
            for (int a = 0; a < kAngleCount; ++a) {
                // The count is kept per angle, so one joint can be blank while others are filled.
                // The empty cells are still pushed, which keeps the columns aligned.
                const bool known = c.cycles[a] > 0;
                row.push_back(known ? Fixed(c.mean[a][p]) : std::string());
                row.push_back(known ? Fixed(c.sd[a][p]) : std::string());
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::string ParameterText(const GaitParameter& parameter)
{
    if (!parameter.value)
        return "n/a";
    // The number of cycles is a count and reads as 12, not 12.000.
    return parameter.name == "cycles" ? Fixed(*parameter.value, 0) : Fixed(*parameter.value);
}

TextTable ParametersTable(const GaitSummary& summary)
{
    TextTable rows{{"side", "parameter", "value", "unit"}};
    for (const GaitParameter& p : summary.parameters)
        rows.push_back({p.side, p.name, ParameterText(p), p.unit});
    return rows;
}

} // namespace analyser::cycles
