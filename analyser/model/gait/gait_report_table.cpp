/*
 * Lays out the figures of a report as text: the parameter table, the list of cycles and the notes.
 * The parameter table sets today's values beside the reference and an earlier session, either of
 * which may be null and then has no columns. Cell, Change and ReferenceCell format the single
 * values and write "n/a" for what is unknown. The sides found in today's summary fix the columns
 * for the earlier session as well.
 */
#include "analyser/model/gait/gait_report_table.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace analyser::cycles {
namespace {

// Sides keep the order in which they first appear, which becomes the order of the columns.
std::vector<std::string> SidesOf(const std::vector<GaitParameter>& parameters)
{
    std::vector<std::string> sides;
    for (const GaitParameter& p : parameters)
        if (std::find(sides.begin(), sides.end(), p.side) == sides.end())
            sides.push_back(p.side);
    return sides;
}

bool HasName(const std::vector<GaitParameter>& parameters, const std::string& name)
{
    return std::any_of(parameters.begin(), parameters.end(), [&](const GaitParameter& p) { return p.name == name; });
}

std::string Cell(std::optional<double> value, const std::string& name)
{
    if (!value)
        return "n/a";
    return name == "cycles" ? Fixed(*value, 0) : Fixed(*value);
}

// The sign is judged on the rounded text and not on the number, so it agrees with what is shown:
// "-0.00" becomes "0.00", while "0.05" becomes "+0.05".
std::string Change(std::optional<double> today, std::optional<double> before, const std::string& name)
{
    if (!today || !before)
        return "n/a";
    // A change that rounds to nothing carries no sign.
    std::string text = Cell(*today - *before, name);
    // Text made up of nothing but minus, zeros and point is a zero, however many decimals it has.
    const bool zero = text.find_first_not_of("-0.") == std::string::npos;
    if (zero && text[0] == '-')
        text.erase(0, 1);
    return zero || text[0] == '-' ? text : "+" + text;
}

std::string ReferenceCell(const GaitReference& reference, const std::string& name)
{
    const auto& profile = ProfileParameterNames();
    const auto at = std::find(profile.begin(), profile.end(), name);
    // The place of the name in the list is also the index ProfileValue expects. Profile names are
    // looked up first because their values come from the walks' scores and not from `parameters`.
    if (at != profile.end())
        return ValueText(ProfileValue(reference.OwnScore(), static_cast<int>(at - profile.begin())));
    const ReferenceParameter* p = reference.Parameter(name);
    if (!p || !p->mean)
        return "n/a";
    if (name == "cycles")
        return Fixed(*p->mean, 0);
    // Without an SD the mean stands alone; with one the cell reads like "1.10 ± 0.05".
    return p->sd ? Fixed(*p->mean) + " ± " + Fixed(*p->sd) : Fixed(*p->mean);
}

} // namespace

const char* const kNoReferenceNote =
    "No reference: no band and no gait profile score. Make one of normal walks with analyser --make-reference DIR FILES... "
    "and give it with --reference DIR (\"Reference...\" in the window).";

std::string ParameterCaption(const std::string& name, const std::string& unit)
{
    static const std::map<std::string, std::string> words{
        {"cycles", "Cycles"},
        {"cadence", "Cadence"},
        {"stride_time", "Stride time"},
        {"step_time", "Step time"},
        {"stance", "Stance"},
        {"swing", "Swing"},
        {"double_support", "Double support"},
        {"stride_length", "Stride length"},
        {"speed", "Speed"},
        {"profile_hip", "Hip profile score"},
        {"profile_knee", "Knee profile score"},
        {"profile_ankle", "Ankle profile score"},
        {"gait_profile_score", "Gait profile score"},
    };
    // A name without a caption is shown as it is, so a new parameter still gets a label. The unit
    // follows in brackets, as in "Stance [%]", and is dropped when empty, as for the cycles.
    const auto known = words.find(name);
    const std::string caption = known != words.end() ? known->second : name;
    return unit.empty() ? caption : caption + " [" + unit + "]";
}

// The header and each row must add their cells in the same order: name, unit, today's sides,
// reference, earlier sides, changes. With L, R and both, a reference and an earlier session, that
// makes 2 + 3 + 1 + 3 + 3 = 12 columns.
TextTable ReportParameterTable(const GaitSummary& summary, const GaitReference* reference, const EarlierSession* earlier)
{
    const std::vector<std::string> sides = SidesOf(summary.parameters);
    TextTable rows{{"parameter", "unit"}};
    rows[0].insert(rows[0].end(), sides.begin(), sides.end());
    if (reference)
        rows[0].push_back("reference");
    if (earlier) {
        for (const std::string& side : sides)
            rows[0].push_back("earlier " + side);
        for (const std::string& side : sides)
            rows[0].push_back("change " + side);
    }
    // The gait parameters have a row even when their values are unknown. A profile row appears
    // only if today's summary or the earlier session holds it.
    std::vector<std::string> names = GaitParameterNames();
    for (const char* name : ProfileParameterNames())
        if (HasName(summary.parameters, name) || (earlier && HasName(earlier->parameters, name)))
            names.emplace_back(name);
    for (const std::string& name : names) {
        std::vector<std::string> row{name, ""};
        // The first unit that is not empty wins, with today's list ahead of the earlier one. A
        // missing earlier session counts as an empty list.
        for (const std::vector<GaitParameter>* list : {&summary.parameters, earlier ? &earlier->parameters : nullptr})
            for (const GaitParameter& p : list ? *list : std::vector<GaitParameter>())
                if (p.name == name && row[1].empty())
                    row[1] = p.unit;
        // A profile score may be known from the earlier session alone; its row then has "n/a" for
        // today.
        for (const std::string& side : sides)
            row.push_back(HasName(summary.parameters, name) ? Cell(ParameterValue(summary.parameters, side, name), name) : "n/a");
        if (reference)
            row.push_back(ReferenceCell(*reference, name));
        if (earlier) {
            for (const std::string& side : sides)
                row.push_back(Cell(ParameterValue(earlier->parameters, side, name), name));
            for (const std::string& side : sides)
                row.push_back(Change(ParameterValue(summary.parameters, side, name), ParameterValue(earlier->parameters, side, name), name));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The last column, without a heading, says why a cycle does not count. A cycle that is both
// excluded and short of a joint reads just "left out", as the exclusion is tested first.
TextTable CycleListTable(const std::vector<SessionCycle>& cycles)
{
    TextTable rows{{"file", "side", "cycle", "start frame", "duration_s", "stance_%", ""}};
    for (const SessionCycle& c : cycles)
        rows.push_back({c.file, SideCode(c.side), std::to_string(c.number), std::to_string(c.stride.start), Fixed(c.stride.seconds),
                        c.stride.stance ? Fixed(*c.stride.stance, 1) : "n/a",
                        c.excluded ? "left out" : c.jointMissing ? "left out: a joint missing" : ""});
    return rows;
}

// The notes come in a fixed order: lost sides, missing reference, step time, gaps, earlier
// session. Full stops are added here, so the reasons and notes passed in should come without one.
std::vector<std::string> ReportNotes(const GaitSummary& summary, const GaitReference* reference, const EarlierSession* earlier,
                                     const std::vector<LostSide>& lost)
{
    std::vector<std::string> notes;
    for (const LostSide& side : lost)
        notes.push_back(std::string(SideCode(side.side)) + " not shown: " + side.reason + ".");
    if (!reference)
        notes.emplace_back(kNoReferenceNote);
    if (!summary.stepTimeNote.empty()) {
        std::string note = summary.stepTimeNote;
        // The test above guarantees a first character. The cast to unsigned char is needed because
        // toupper is undefined for negative values other than EOF, which a plain char can hold.
        note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
        notes.push_back(note + ".");
    }
    if (!summary.gapNote.empty())
        notes.push_back(summary.gapNote + ".");
    if (earlier)
        notes.push_back("Compared with the earlier session in " + earlier->folder + " (its means dashed).");
    return notes;
}

} // namespace analyser::cycles
