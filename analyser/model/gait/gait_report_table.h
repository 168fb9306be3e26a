#pragma once

#include "analyser/model/gait/gait_comparison.h"
#include "analyser/model/gait/gait_reference.h"
#include "analyser/model/gait/gait_session.h"
#include "analyser/model/gait/gait_tables.h"

#include <string>
#include <vector>

namespace analyser::cycles {

/// The parameter table of the report, header first: parameter, unit, each side's value; with a
/// reference its column ("mean ± SD"; for the profile scores the reference's own score); with an
/// earlier session its value per side and today's change from it. The profile scores follow
/// the parameters when the summary or the earlier session has them.
TextTable ReportParameterTable(const GaitSummary& summary, const GaitReference* reference, const EarlierSession* earlier);

/// A parameter's name on the page: its code name as words with its unit, "Stride time [s]";
/// the CSV files keep the code names.
std::string ParameterCaption(const std::string& name, const std::string& unit);

/// The cycles of the session for the record: file, side, cycle (its number in the file),
/// start frame, duration_s, stance_%, and "left out" for those left out.
TextTable CycleListTable(const std::vector<SessionCycle>& cycles);

/// What the report tells beside its figures: which side is not shown and why (its file was
/// refused), why there is no band and no score without a reference, why step time and double
/// support are n/a, which session it is compared with.
std::vector<std::string> ReportNotes(const GaitSummary& summary, const GaitReference* reference, const EarlierSession* earlier,
                                     const std::vector<LostSide>& lost);

/// The note of a report without a reference.
extern const char* const kNoReferenceNote;

} // namespace analyser::cycles
