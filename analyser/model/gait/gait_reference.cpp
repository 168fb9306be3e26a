/*
 * Makes a gait reference from the cycles of a session, lays it out as three tables and reads such
 * tables back from a folder. BuildReference first pools the kept cycles into mean curves, then
 * scores each walk against them, so the curves must be finished before the walks. The header
 * helpers serve both the table writers and ReadReference, which keeps the two sides in agreement.
 * ReadReference returns a reference only when the whole folder has passed its checks.
 */
#include "analyser/model/gait/gait_reference.h"

#include "analyser/model/gait/csv_text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace analyser::cycles {
namespace {

// Indexed by angle number, so the order must match that of the curves. The names also go into the
// column headers: after a change here, ReadTable refuses folders written before.
const char* const kAngleNames[] = {"hip", "knee", "ankle"};

// The comparison is exact on purpose of finding a copy: one differing coordinate makes two tracks.
// Presence is compared first, and two missing points count as equal whatever their coordinates
// hold.
bool SameTrack(const LegTrack& a, const LegTrack& b)
{
    for (int j = 0; j < kJointCount; ++j) {
        if (a.joints[j].size() != b.joints[j].size())
            return false;
        for (std::size_t f = 0; f < a.joints[j].size(); ++f) {
            const PlanePoint &p = a.joints[j][f], &q = b.joints[j][f];
            if (p.Present() != q.Present() || (p.Present() && (p.x != q.x || p.y != q.y)))
                return false;
        }
    }
    return true;
}

// The sample SD, divided by n - 1: for 1.0, 1.1 and 1.2 the squares sum to 0.02, and sqrt(0.02 /
// 2) = 0.1. A single value has a spread of 0, and no values have none.
std::optional<double> Spread(const std::vector<double>& values)
{
    if (values.size() < 2)
        return values.empty() ? std::nullopt : std::optional<double>(0);
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

std::vector<std::string> CurvesHeader()
{
    std::vector<std::string> header{"percent"};
    for (const char* angle : kAngleNames) {
        header.push_back(std::string(angle) + "_mean_deg");
        header.push_back(std::string(angle) + "_sd_deg");
    }
    return header;
}

std::vector<std::string> ScoresHeader()
{
    std::vector<std::string> header{"file", "side"};
    for (const char* name : ProfileParameterNames())
        header.emplace_back(name);
    return header;
}

const std::vector<std::string> kParametersHeader{"parameter", "mean", "sd", "unit"};

// A table of a reference file with its expected header and row width.
common::Outcome<TextTable> ReadTable(const std::filesystem::path& path, const std::vector<std::string>& header)
{
    auto table = ReadCsvFile(path);
    if (!table.value)
        return table;
    // The emptiness test must come first, as `front` needs a row.
    if (table.value->empty() || table.value->front() != header)
        return {std::nullopt, {common::StatusCode::BadHeader, path.string() + ": not a reference table: its first line is not \"" +
                               std::accumulate(std::next(header.begin()), header.end(), header.front(),
                                               [](std::string a, const std::string& b) { return a + "," + b; }) + "\""}};
    // With every row as wide as the header, callers can index cells without checking. Row numbers
    // in messages start at 1 with the header.
    for (std::size_t r = 1; r < table.value->size(); ++r)
        if ((*table.value)[r].size() != header.size())
            return {std::nullopt, {common::StatusCode::Malformed, path.string() + ": row " + std::to_string(r + 1) + " has " +
                                   std::to_string((*table.value)[r].size()) + " cells, the header " + std::to_string(header.size())}};
    return table;
}

common::Status Problem(const std::string& text) { return {common::StatusCode::Malformed, text}; }

} // namespace

// Each value is averaged over the walks that have it. The total is therefore the mean of the
// walks' totals, not the RMS of the averaged angles, and the two can differ.
ProfileScore GaitReference::OwnScore() const
{
    ProfileScore own;
    for (int i = 0; i <= kAngleCount; ++i) {
        std::vector<double> values;
        for (const WalkScore& walk : walks)
            if (const auto v = ProfileValue(walk.score, i))
                values.push_back(*v);
        if (values.empty())
            continue;
        const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
        (i < kAngleCount ? own.angles[i] : own.score) = mean;
    }
    return own;
}

// The pointer leads into `parameters` and holds only until that vector changes; null means there
// is no such name.
const ReferenceParameter* GaitReference::Parameter(const std::string& name) const
{
    const auto it = std::find_if(parameters.begin(), parameters.end(), [&](const ReferenceParameter& p) { return p.name == name; });
    return it == parameters.end() ? nullptr : &*it;
}

common::Outcome<GaitReference> BuildReference(const GaitSession& session)
{
    std::vector<SessionCycle> kept;
    for (const SessionCycle& cycle : SessionCycles(session)) {
        const GaitAnalysis& pass = session.passes[cycle.pass];
        // Only the second leg can be a repeat, so the first one stays. The test on `cycle.leg`
        // also comes first so that the tracks are compared only for cycles of the second leg.
        const bool repeat = cycle.leg == 1 && SameTrack(pass.legs[0].filtered, pass.legs[1].filtered);
        if (!cycle.excluded && !repeat)
            kept.push_back(cycle);
    }
    if (kept.empty())
        return {std::nullopt, {common::StatusCode::NotEnoughData, "no complete gait cycle to make a reference of"}};
    GaitReference reference;
    reference.curves = StatisticsOf(CurvesOf(session, kept));
    // Each angle needs a curve: without one, no walk could get a total score.
    for (int a = 0; a < kAngleCount; ++a)
        if (reference.curves.cycles[a] == 0)
            return {std::nullopt, {common::StatusCode::NotEnoughData, std::string("no cycle of the walks gives the ") + kAngleNames[a] + " angle"}};

    std::vector<Stride> strides;
    for (const SessionCycle& cycle : kept)
        strides.push_back(cycle.stride);
    // Left is a mere label here, as the side is not copied into the reference. Passing one list
    // keeps ParametersOfStrides from adding a second set of rows for "both". A count of cycles has
    // no SD.
    for (const GaitParameter& p : ParametersOfStrides({{Side::Left, strides}}))
        reference.parameters.push_back({p.name, p.value, p.name == "cycles" ? std::nullopt : Spread(StrideValues(strides, p.name)), p.unit});

    // The key keeps the two legs of a pass apart and sorts the walks by pass, then by leg.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<SessionCycle>> walks;
    for (const SessionCycle& cycle : kept)
        walks[{cycle.pass, cycle.leg}].push_back(cycle);
    for (const auto& [key, cycles] : walks) {
        const LegAnalysis& leg = session.passes[key.first].legs[key.second];
        // The walk's own cycles are averaged first, and that mean curve is scored against the
        // pooled one, to which the walk itself has contributed.
        reference.walks.push_back({leg.source, leg.side, ProfileScoreOf(StatisticsOf(CurvesOf(session, cycles)), reference.curves)});
    }
    return {std::move(reference), {}};
}

TextTable ReferenceCurvesTable(const GaitReference& reference)
{
    TextTable rows{CurvesHeader()};
    for (int p = 0; p < kCyclePoints; ++p) {
        std::vector<std::string> row{std::to_string(p)};
        for (int a = 0; a < kAngleCount; ++a) {
            row.push_back(Fixed(reference.curves.mean[a][p]));
            row.push_back(Fixed(reference.curves.sd[a][p]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

TextTable ReferenceParametersTable(const GaitReference& reference)
{
    TextTable rows{kParametersHeader};
    // The number of cycles is written without decimals.
    for (const ReferenceParameter& p : reference.parameters)
        rows.push_back({p.name, p.name == "cycles" && p.mean ? Fixed(*p.mean, 0) : ValueText(p.mean), ValueText(p.sd), p.unit});
    return rows;
}

TextTable ReferenceScoresTable(const GaitReference& reference)
{
    TextTable rows{ScoresHeader()};
    for (const WalkScore& walk : reference.walks) {
        std::vector<std::string> row{walk.file, SideCode(walk.side)};
        for (int i = 0; i <= kAngleCount; ++i)
            row.push_back(ValueText(ProfileValue(walk.score, i)));
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<std::string>& ReferenceFileNames()
{
    static const std::vector<std::string> names{"curves.csv", "parameters.csv", "scores.csv"};
    return names;
}

common::Outcome<GaitReference> ReadReference(const std::filesystem::path& folder)
{
    const auto curves = ReadTable(folder / "curves.csv", CurvesHeader());
    if (!curves.value)
        return {std::nullopt, curves.status};
    const auto parameters = ReadTable(folder / "parameters.csv", kParametersHeader);
    if (!parameters.value)
        return {std::nullopt, parameters.status};
    const auto scores = ReadTable(folder / "scores.csv", ScoresHeader());
    if (!scores.value)
        return {std::nullopt, scores.status};

    GaitReference reference;
    std::string problem;
    const std::string curvesName = (folder / "curves.csv").string();
    if (curves.value->size() != 1 + kCyclePoints)
        return {std::nullopt, Problem(curvesName + ": " + std::to_string(curves.value->size() - 1) + " rows, a cycle has " +
                                      std::to_string(kCyclePoints) + " (0 to 100 %)")};
    for (int a = 0; a < kAngleCount; ++a) {
        // The files do not hold the number of cycles behind a curve. Any count but 0 marks the
        // angle as known, without which ProfileScoreOf would pass over it.
        reference.curves.cycles[a] = 1;
        reference.curves.mean[a].resize(kCyclePoints);
        reference.curves.sd[a].resize(kCyclePoints);
    }
    for (int p = 0; p < kCyclePoints; ++p) {
        // Row 0 of the table is the header, so percent 0 is in table row 1, which messages call
        // row 2.
        const std::vector<std::string>& row = (*curves.value)[p + 1];
        const std::string where = curvesName + ": row " + std::to_string(p + 2);
        if (row[0] != std::to_string(p))
            return {std::nullopt, Problem(where + ": percent " + row[0] + " where " + std::to_string(p) + " belongs")};
        for (int a = 0; a < kAngleCount; ++a) {
            // After the percent, mean and SD alternate: hip in cells 1 and 2, knee in 3 and 4,
            // ankle in 5 and 6.
            const auto mean = CellNumber(row[1 + 2 * a], where, problem);
            const auto sd = CellNumber(row[2 + 2 * a], where, problem);
            // A curve needs each of its points, so a cell without a value is refused here, even if
            // CellNumber reported no problem.
            if (!problem.empty() || !mean || !sd)
                return {std::nullopt, Problem(problem.empty() ? where + ": a mean or SD is missing" : problem)};
            reference.curves.mean[a][p] = *mean;
            reference.curves.sd[a][p] = *sd;
        }
    }
    const std::string parametersName = (folder / "parameters.csv").string();
    for (std::size_t r = 1; r < parameters.value->size(); ++r) {
        const std::vector<std::string>& row = (*parameters.value)[r];
        const std::string where = parametersName + ": row " + std::to_string(r + 1);
        const auto& names = GaitParameterNames();
        if (std::find(names.begin(), names.end(), row[0]) == names.end())
            return {std::nullopt, Problem(where + ": no parameter is called \"" + row[0] + "\"")};
        // A parameter may lack its mean or SD, so an empty result is stored as it is. A reported
        // problem waits in `problem` for the check after the loops.
        reference.parameters.push_back({row[0], CellNumber(row[1], where, problem), CellNumber(row[2], where, problem), row[3]});
    }
    const std::string scoresName = (folder / "scores.csv").string();
    for (std::size_t r = 1; r < scores.value->size(); ++r) {
        const std::vector<std::string>& row = (*scores.value)[r];
        const std::string where = scoresName + ": row " + std::to_string(r + 1);
        if (row[1] != "L" && row[1] != "R")
            return {std::nullopt, Problem(where + ": the side \"" + row[1] + "\" is neither L nor R")};
        WalkScore walk{row[0], row[1] == "L" ? Side::Left : Side::Right, {}};
        for (int i = 0; i < kAngleCount; ++i)
            walk.score.angles[i] = CellNumber(row[2 + i], where, problem);
        // The total follows the angles in the row, as in ScoresHeader: cells 2 to 4 hold the
        // angles and cell 5 the total.
        walk.score.score = CellNumber(row[2 + kAngleCount], where, problem);
        reference.walks.push_back(std::move(walk));
    }
    // This must stay ahead of the return, because the two loops above do not stop at an unreadable
    // cell.
    if (!problem.empty())
        return {std::nullopt, Problem(problem)};
    return {std::move(reference), {}};
}

} // namespace analyser::cycles
