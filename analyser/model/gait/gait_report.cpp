#include "analyser/model/gait/gait_report.h"

#include "analyser/model/gait/gait_profile_score.h"

namespace analyser::cycles {
namespace {

// The rows of one table per pass (its header once); with several passes each row ends in the
// file of the leg its column `sideColumn` names.
template <class Table>
TextTable PerPass(const GaitSession& session, Table table, std::size_t sideColumn)
{
    TextTable rows;
    const bool several = session.passes.size() > 1;
    for (const GaitAnalysis& pass : session.passes) {
        TextTable part = table(pass);
        for (std::size_t r = rows.empty() ? 0 : 1; r < part.size(); ++r) {
            if (several) {
                std::string file = "file";
                for (const LegAnalysis& leg : pass.legs)
                    if (r > 0 && part[r][sideColumn] == SideCode(leg.side))
                        file = leg.source;
                part[r].push_back(file);
            }
            rows.push_back(std::move(part[r]));
        }
    }
    return rows;
}

} // namespace

common::Status SummariseReport(GaitReport& report)
{
    auto summary = SummariseSession(report.session);
    if (!summary.value)
        return summary.status;
    if (report.reference)
        AppendProfileScores(*summary.value, report.reference->curves);
    report.summary = std::move(*summary.value);
    report.cycles = SessionCycles(report.session);
    return {};
}

TextTable SessionKinematicsTable(const GaitSession& session) { return PerPass(session, KinematicsTable, 2); }

TextTable SessionEventsTable(const GaitSession& session) { return PerPass(session, EventsTable, 0); }

} // namespace analyser::cycles
