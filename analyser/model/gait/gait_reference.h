#pragma once

#include "analyser/model/gait/gait_profile_score.h"
#include "analyser/model/gait/gait_session.h"
#include "analyser/model/gait/gait_tables.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace analyser::cycles {

/// A parameter of the reference walks: its mean and the SD over their strides.
struct ReferenceParameter {
    std::string name;
    std::optional<double> mean;
    std::optional<double> sd;
    std::string unit;
};

/// One reference walk (a leg of one pass) scored against the reference mean.
struct WalkScore {
    std::string file;
    Side side = Side::Left;
    ProfileScore score;
};

/// A reference made of normal walks: the mean and SD curves over all their cycles (both sides
/// pooled), their parameters, and the profile score of each walk against the mean.
struct GaitReference {
    CycleStatistics curves;
    std::vector<ReferenceParameter> parameters;
    std::vector<WalkScore> walks;
    /// The reference's own score: the mean over its walks of each value.
    ProfileScore OwnScore() const;
    const ReferenceParameter* Parameter(const std::string& name) const;
};

/// The reference of the session's cycles left in. A leg that repeats the other leg of its pass
/// (Markora's file holds its one leg in both halves) counts once. Refuses a session without
/// cycles or with an angle known in none of them.
common::Outcome<GaitReference> BuildReference(const GaitSession& session);

/// percent, hip_mean_deg, hip_sd_deg, knee_mean_deg, knee_sd_deg, ankle_mean_deg, ankle_sd_deg.
TextTable ReferenceCurvesTable(const GaitReference& reference);
/// parameter, mean, sd, unit ("n/a" where the walks do not give it).
TextTable ReferenceParametersTable(const GaitReference& reference);
/// file, side, profile_hip, profile_knee, profile_ankle, gait_profile_score: one row per walk.
TextTable ReferenceScoresTable(const GaitReference& reference);

/// The files of a reference folder, in the order they are written.
const std::vector<std::string>& ReferenceFileNames();

/// Reads a reference folder (curves.csv, parameters.csv, scores.csv); refuses a missing file,
/// another header, a curve that is not 0 … 100 %, a cell that is no number, naming the file.
common::Outcome<GaitReference> ReadReference(const std::filesystem::path& folder);

} // namespace analyser::cycles
