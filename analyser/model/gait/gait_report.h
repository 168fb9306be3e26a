#pragma once

#include "analyser/model/gait/gait_comparison.h"
#include "analyser/model/gait/gait_reference.h"
#include "analyser/model/gait/gait_session.h"

#include <optional>
#include <vector>

namespace analyser::cycles {

/// What the gait-cycles report shows: the session, its pooled summary and cycles, and the
/// reference and the earlier session when they are given.
struct GaitReport {
    GaitSession session;
    std::optional<GaitReference> reference;
    std::optional<EarlierSession> earlier;
    GaitSummary summary;
    std::vector<SessionCycle> cycles;
};

/// Pools the session again (after an event moved or a cycle was left out or taken back), with
/// the profile scores against the reference when there is one; a refusal keeps the summary.
common::Status SummariseReport(GaitReport& report);

/// The kinematics and events tables of every pass one after the other; with more than one pass
/// each row ends in the number of its pass (a last column "pass", from 1 in the order the
/// passes are given).
TextTable SessionKinematicsTable(const GaitSession& session);
TextTable SessionEventsTable(const GaitSession& session);

} // namespace analyser::cycles
