#pragma once

#include "analyser/model/gait/gait_analysis.h"

#include <optional>
#include <string>
#include <vector>

namespace analyser::cycles {

/// Rows of text cells, the first one the column headers.
using TextTable = std::vector<std::vector<std::string>>;

/// frame, time_s, side, hip_deg, knee_deg, ankle_deg: the filtered angles of every frame, one
/// leg after the other; an angle that a missing marker leaves unknown is an empty cell.
TextTable KinematicsTable(const GaitAnalysis& analysis);
/// side, event (heel_strike or toe_off), frame, time_s, in time order per leg.
TextTable EventsTable(const GaitAnalysis& analysis);
/// side, percent, then the mean and SD of each angle over the cycles.
TextTable CyclesTable(const GaitSummary& summary);
/// side, parameter, value ("n/a" when the data cannot give it), unit.
TextTable ParametersTable(const GaitSummary& summary);

/// A number with `decimals` decimals, as the tables write it; empty when it is not finite.
std::string Fixed(double value, int decimals = 3);
/// Three decimals, or "n/a" for no value.
std::string ValueText(std::optional<double> value);

/// A parameter's value as the tables show it.
std::string ParameterText(const GaitParameter& parameter);

} // namespace analyser::cycles
