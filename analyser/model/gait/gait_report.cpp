/*
 * Brings a report up to date with its session and joins the tables of the single passes into one.
 * The summary and the cycle list are replaced together, and only after the pooling has succeeded.
 */
#include "analyser/model/gait/gait_report.h"

#include "analyser/model/gait/gait_profile_score.h"

namespace analyser::cycles {
namespace {

// The rows of one table per pass (its header once); with several passes each row ends in the
// number of its pass.
template <class Table>
TextTable PerPass(const GaitSession& session, Table table)
{
    TextTable rows;
    const bool several = session.passes.size() > 1;
    for (std::size_t p = 0; p < session.passes.size(); ++p) {
        TextTable part = table(session.passes[p]);
        const std::string pass = std::to_string(p + 1);
        // The header is taken while `rows` is still empty, that is from the first pass whose table
        // has rows; later tables start at their row 1.
        for (std::size_t r = rows.empty() ? 0 : 1; r < part.size(); ++r) {
            if (several)
                part[r].push_back(r == 0 ? "pass" : pass);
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
    // The profile rows go into the fresh summary, so repeated calls do not pile them up.
    if (report.reference)
        AppendProfileScores(*summary.value, report.reference->curves);
    report.summary = std::move(*summary.value);
    report.cycles = SessionCycles(report.session);
    return {};
}

TextTable SessionKinematicsTable(const GaitSession& session) { return PerPass(session, KinematicsTable); }

TextTable SessionEventsTable(const GaitSession& session) { return PerPass(session, EventsTable); }

} // namespace analyser::cycles
