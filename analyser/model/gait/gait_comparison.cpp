/*
 * Reads the two tables of an earlier output folder back into curves and parameters, checking their
 * shape on the way. parameters.csv comes first because the curves take their cycle count from it.
 * Layout errors return at once, while an unreadable number is noted in a shared problem text that
 * keeps the first one and is checked at the latest before returning. Expected headers come from
 * the table writers themselves, run on an empty summary, so reader and writer agree.
 */
#include "analyser/model/gait/gait_comparison.h"

#include "analyser/model/gait/csv_text.h"
#include "analyser/model/gait/gait_tables.h"

#include <algorithm>

namespace analyser::cycles {
namespace {

common::Status Problem(const std::string& text) { return {common::StatusCode::Malformed, text}; }

// The header of a table as a fresh analysis writes it.
std::vector<std::string> HeaderOf(const TextTable& table) { return table.front(); }

} // namespace

// Gives the first match. No value can mean that there is no such row or that the row holds none
// ("n/a").
std::optional<double> ParameterValue(const std::vector<GaitParameter>& parameters, const std::string& side, const std::string& name)
{
    const auto it = std::find_if(parameters.begin(), parameters.end(), [&](const GaitParameter& p) { return p.side == side && p.name == name; });
    return it == parameters.end() ? std::nullopt : it->value;
}

common::Outcome<EarlierSession> ReadEarlierSession(const std::filesystem::path& folder)
{
    EarlierSession earlier{folder.string(), {}, {}};
    const GaitSummary none;
    std::string problem;

    const std::string parametersName = (folder / "parameters.csv").string();
    const auto parameters = ReadCsvFile(folder / "parameters.csv");
    if (!parameters.value)
        return {std::nullopt, parameters.status};
    if (parameters.value->empty() || parameters.value->front() != HeaderOf(ParametersTable(none)))
        return {std::nullopt, {common::StatusCode::BadHeader, parametersName + ": not the parameters of a gait-cycles output (side,parameter,value,unit)"}};
    // Row 0 is the header, so messages count from 1: r = 1 is reported as row 2.
    for (std::size_t r = 1; r < parameters.value->size(); ++r) {
        const std::vector<std::string>& row = (*parameters.value)[r];
        const std::string where = parametersName + ": row " + std::to_string(r + 1);
        if (row.size() != 4)
            return {std::nullopt, Problem(where + ": " + std::to_string(row.size()) + " cells, the header 4")};
        earlier.parameters.push_back({row[0], row[1], CellNumber(row[2], where, problem), row[3]});
    }

    const std::string cyclesName = (folder / "cycles.csv").string();
    const auto cycles = ReadCsvFile(folder / "cycles.csv");
    if (!cycles.value)
        return {std::nullopt, cycles.status};
    const std::vector<std::string> header = HeaderOf(CyclesTable(none));
    if (cycles.value->empty() || cycles.value->front() != header)
        return {std::nullopt, {common::StatusCode::BadHeader, cyclesName + ": not the cycles of a gait-cycles output"}};
    for (std::size_t r = 1; r < cycles.value->size(); ++r) {
        const std::vector<std::string>& row = (*cycles.value)[r];
        const std::string where = cyclesName + ": row " + std::to_string(r + 1);
        if (row.size() != header.size())
            return {std::nullopt, Problem(where + ": " + std::to_string(row.size()) + " cells, the header " + std::to_string(header.size()))};
        if (row[0] != "L" && row[0] != "R")
            return {std::nullopt, Problem(where + ": the side \"" + row[0] + "\" is neither L nor R")};
        const Side side = row[0] == "L" ? Side::Left : Side::Right;
        // Each side takes 101 rows in a row, 0 to 100 %. Row r = 1 is 0 %, r = 101 is 100 %, and r
        // = 102 is 0 % again and opens the next side.
        const int percent = static_cast<int>(r - 1) % kCyclePoints;
        if (percent == 0) {
            // Only a 0 % row opens a side, so testing here is enough to refuse a second curve for
            // the same side.
            if (std::any_of(earlier.cycles.begin(), earlier.cycles.end(), [&](const CycleStatistics& c) { return c.side == side; }))
                return {std::nullopt, Problem(where + ": side " + row[0] + " comes twice")};
            earlier.cycles.emplace_back();
            earlier.cycles.back().side = side;
        }
        CycleStatistics& c = earlier.cycles.back();
        // Catches rows that are missing, repeated, out of order or of the other side, as the
        // expected percent follows from the row's position alone.
        if (c.side != side || row[1] != std::to_string(percent))
            return {std::nullopt, Problem(where + ": " + row[0] + " " + row[1] + " % where " + SideCode(c.side) + " " + std::to_string(percent) +
                                          " % belongs")};
        // The table of curves holds no number of cycles, so it comes from the side's "cycles"
        // parameter, or 1 when that has no value. The one count serves all three angles.
        const int count = static_cast<int>(ParameterValue(earlier.parameters, row[0], "cycles").value_or(1));
        for (int a = 0; a < kAngleCount; ++a) {
            // Mean and SD stand side by side from cell 2 on: the knee (a = 1) is in cells 4 and 5.
            // The length check above keeps these indices inside the row.
            const auto mean = CellNumber(row[2 + 2 * a], where, problem);
            const auto sd = CellNumber(row[3 + 2 * a], where, problem);
            // The 0 % row decides whether the angle has a curve. With a count of 0 its later rows
            // add no points, so mean and sd stay empty; otherwise each later row must hold both
            // numbers.
            if (percent == 0)
                c.cycles[a] = mean && sd ? count : 0;
            if (c.cycles[a] == 0)
                continue;
            if (!mean || !sd)
                return {std::nullopt, Problem(problem.empty() ? where + ": a mean or SD is missing" : problem)};
            c.mean[a].push_back(*mean);
            c.sd[a].push_back(*sd);
        }
    }
    // A multiple of 101 data rows means that the last side is complete: 150 rows would leave 49
    // over and are refused.
    if ((cycles.value->size() - 1) % kCyclePoints != 0)
        return {std::nullopt, Problem(cyclesName + ": the last side's curve ends before 100 %")};
    if (earlier.cycles.empty())
        return {std::nullopt, Problem(cyclesName + ": no curves")};
    // Reports bad cells that stopped nothing above, such as one in the parameters or in an angle
    // without a curve.
    if (!problem.empty())
        return {std::nullopt, Problem(problem)};
    return {std::move(earlier), {}};
}

} // namespace analyser::cycles
