#pragma once

#include "analyser/model/gait/gait_analysis.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace analyser::cycles {

/// An earlier session as its gait-cycles output folder holds it: the mean and SD curves per side
/// (cycles.csv) and the parameters and scores (parameters.csv).
struct EarlierSession {
    std::string folder;
    std::vector<CycleStatistics> cycles;
    std::vector<GaitParameter> parameters;
};

/// Reads cycles.csv and parameters.csv of a folder that --cycles wrote; refuses a missing file,
/// another header, a side whose curve is not 0 … 100 %, a cell that is no number, naming the file.
common::Outcome<EarlierSession> ReadEarlierSession(const std::filesystem::path& folder);

/// The value of parameter `name` of `side`, if the rows hold one.
std::optional<double> ParameterValue(const std::vector<GaitParameter>& parameters, const std::string& side, const std::string& name);

} // namespace analyser::cycles
