/*
 * Turns lists of left and right files into one pooled summary per side. PassesOf pairs the files,
 * AnalyseSession reads and analyses each pair, SessionCycles cuts the analysed legs into numbered
 * cycles, and SummariseSession pools the ones left in. A GaitSession carries the state between
 * these steps: AnalyseSession leaves its list of exclusions empty, so a caller fills it afterwards
 * and can check it with ExclusionProblem before summarising. Cycles are derived afresh from the
 * session on each call, so a changed exclusion list takes effect at the next one.
 */
#include "analyser/model/gait/gait_session.h"

#include "analyser/model/gait/gap_bridging.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace analyser::cycles {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Gives the message for the first name that already stands earlier in the list, or an empty string
// when none does. Names are compared as written, so two spellings of one path count as two files.
std::string TwiceProblem(const std::vector<std::string>& files, const char* side)
{
    for (std::size_t i = 0; i < files.size(); ++i)
        if (std::find(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(i), files[i]) != files.begin() + static_cast<std::ptrdiff_t>(i))
            return Quoted(files[i]) + " is given twice for the " + side + " leg; each pass counts once";
    return {};
}

bool Excluded(const GaitSession& session, const SessionCycle& cycle)
{
    return std::any_of(session.excluded.begin(), session.excluded.end(), [&](const CycleKey& key) {
        return key.number == cycle.number && NamesFile(key.file, cycle.file);
    });
}

const char* const kStepTimeNeedsOneClock =
    "step time and double support are n/a: they need both legs on one clock (a file holding both legs, or the left "
    "and right files of locked streams given pass by pass in the same order, on one clock)";

// One pass read and analysed; on success `notes` gains how its lab files were read.
common::Outcome<GaitAnalysis> AnalysePass(const LegFiles& pass, const GaitOptions& options, std::vector<std::string>& notes)
{
    auto input = ReadLegFiles(pass);
    if (!input.value)
        return {std::nullopt, std::move(input.status)};
    auto analysis = Analyse(*input.value, options);
    // Notes are added only on success, so a refused pass leaves nothing behind in the list that
    // the whole session shares.
    if (analysis.value)
        notes.insert(notes.end(), input.value->notes.begin(), input.value->notes.end());
    return analysis;
}

} // namespace

// Without a shared clock the lists may differ in length: three left files and one right give three
// passes, the last two with an empty right path, which ReadLegFiles takes as no right leg.
common::Outcome<std::vector<LegFiles>> PassesOf(const SessionFiles& files)
{
    // Each list is checked on its own, so a file may stand once in both, as one that holds both
    // legs does.
    for (const auto& [list, side] : {std::pair{&files.left, "left"}, std::pair{&files.right, "right"}})
        if (const std::string problem = TwiceProblem(*list, side); !problem.empty())
            return {std::nullopt, {common::StatusCode::Malformed, problem}};
    if (files.sameClock && files.left.size() != files.right.size())
        return {std::nullopt, {common::StatusCode::Malformed, "one clock pairs the passes in order, but " + std::to_string(files.left.size()) +
                               " left and " + std::to_string(files.right.size()) + " right files are given"}};
    std::vector<LegFiles> passes;
    for (std::size_t i = 0; i < std::max(files.left.size(), files.right.size()); ++i)
        passes.push_back({i < files.left.size() ? files.left[i] : std::string(), i < files.right.size() ? files.right[i] : std::string(),
                          files.sameClock, files.reading});
    if (passes.empty())
        return {std::nullopt, {common::StatusCode::NotEnoughData, "no leg to analyse: give a left or a right joint-track file"}};
    return {std::move(passes), {}};
}

// Takes the passes in order and stops at the first failure that cannot be put down to one leg; the
// passes analysed before it are then dropped with the session.
common::Outcome<GaitSession> AnalyseSession(const SessionFiles& files, const GaitOptions& options)
{
    auto passes = PassesOf(files);
    if (!passes.value)
        return {std::nullopt, std::move(passes.status)};
    GaitSession session;
    for (const LegFiles& pass : *passes.value) {
        auto analysis = AnalysePass(pass, options, session.notes);
        // One damaged file of two still leaves the other leg; a fault of both together (rates
        // or units that differ) or of both alone ends the session as before.
        if (!analysis.value && !pass.left.empty() && !pass.right.empty() && pass.left != pass.right) {
            // The single-leg attempts collect their notes apart, since which of them counts is
            // known only once both have run.
            std::vector<std::string> leftNotes, rightNotes;
            auto left = AnalysePass({pass.left, "", false}, options, leftNotes);
            auto right = AnalysePass({"", pass.right, false}, options, rightNotes);
            // Exactly one success puts the fault in the other file alone. After two successes or
            // two failures `analysis` still holds the refusal of the pair, which ends the session
            // below.
            if (left.value.has_value() != right.value.has_value()) {
                const bool leftKept = left.value.has_value();
                session.lost.push_back({leftKept ? Side::Right : Side::Left, leftKept ? pass.right : pass.left,
                                        (leftKept ? right : left).status.message});
                const std::vector<std::string>& kept = leftKept ? leftNotes : rightNotes;
                session.notes.insert(session.notes.end(), kept.begin(), kept.end());
                // The kept leg takes the place of the failed pair, so this pass goes on with one
                // leg.
                analysis = std::move(leftKept ? left : right);
            }
        }
        if (!analysis.value)
            return {std::nullopt, std::move(analysis.status)};
        session.passes.push_back(std::move(*analysis.value));
    }
    return {std::move(session), {}};
}

bool NamesFile(const std::string& given, const std::string& source)
{
    // For the source data/walk1.skd, both that path and walk1.skd match, but ./data/walk1.skd does
    // not: paths are compared as text, not resolved.
    return given == source || given == std::filesystem::path(source).filename().string();
}

// First collects the cycles by pass and leg with number 0, then numbers them per file through a
// sorted list of indices. The result keeps the order of collection, so a cycle is identified by
// its `number`, not by its position.
std::vector<SessionCycle> SessionCycles(const GaitSession& session)
{
    std::vector<SessionCycle> all;
    for (std::size_t p = 0; p < session.passes.size(); ++p) {
        const GaitAnalysis& pass = session.passes[p];
        std::vector<LegTiming> timings;
        // Holds pointers to the session's filtered tracks, so these must stay in place while the
        // strides are computed.
        for (const LegAnalysis& leg : pass.legs)
            timings.push_back({leg.side, leg.events, &leg.filtered});
        const TimingContext context{pass.framesPerSecond, pass.sharedClock, pass.metresPerUnit};
        for (std::size_t l = 0; l < pass.legs.size(); ++l) {
            // 1 - l turns leg 0 into 1 and leg 1 into 0, which relies on a pass holding at most
            // two legs. A lone leg gets null.
            const LegTiming* other = timings.size() > 1 ? &timings[1 - l] : nullptr;
            const std::vector<Stride> strides = StridesOf(timings[l], other, context);
            for (std::size_t s = 0; s < strides.size(); ++s)
                all.push_back({p, l, pass.legs[l].source, 0, pass.legs[l].side, strides[s], false,
                               JointMissing(pass.legs[l].filtered, strides[s].start, strides[s].end)});
        }
    }
    // Each file's cycles are numbered in the order they start.
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Cycles of one file must end up next to each other, since the numbering compares only
    // neighbours. A file of both legs shares one count: left starts at 10 and 110 and a right
    // start at 60 become 1, 3 and 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(all[a].file, all[a].stride.start, all[a].side) < std::tie(all[b].file, all[b].stride.start, all[b].side);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        SessionCycle& cycle = all[order[i]];
        cycle.number = i > 0 && all[order[i - 1]].file == cycle.file ? all[order[i - 1]].number + 1 : 1;
        // Has to follow the numbering, because a key matches on file and number together.
        cycle.excluded = Excluded(session, cycle);
    }
    return all;
}

// Reports the first key that fails, testing for no file, then for several files, then for the
// number. The last test can take `count` as that of one file because the second has already
// refused an ambiguous name.
std::string ExclusionProblem(const GaitSession& session)
{
    const std::vector<SessionCycle> cycles = SessionCycles(session);
    for (const CycleKey& key : session.excluded) {
        std::vector<std::string> files;
        int count = 0;
        for (const SessionCycle& cycle : cycles)
            if (NamesFile(key.file, cycle.file)) {
                if (std::find(files.begin(), files.end(), cycle.file) == files.end())
                    files.push_back(cycle.file);
                // Numbers run from 1 without gaps within a file, so the highest one is also the
                // count.
                count = std::max(count, cycle.number);
            }
        if (files.empty())
            return "cannot leave out cycle " + std::to_string(key.number) + " of " + Quoted(key.file) + ": no pass reads that file";
        if (files.size() > 1)
            return Quoted(key.file) + " names both " + Quoted(files[0]) + " and " + Quoted(files[1]) + ": give the path as the pass gives it";
        if (key.number < 1 || key.number > count)
            return "cannot leave out cycle " + std::to_string(key.number) + " of " + Quoted(key.file) + ": its cycles are 1 to " +
                   std::to_string(count);
    }
    return {};
}

// The cycles must come from this same session, as their pass and leg index straight into it. The
// curves come back in the order of the cycles.
std::vector<CycleCurves> CurvesOf(const GaitSession& session, const std::vector<SessionCycle>& cycles)
{
    std::vector<CycleCurves> curves;
    for (const SessionCycle& cycle : cycles)
        curves.push_back(CycleCurvesOf(session.passes[cycle.pass].legs[cycle.leg].angles, cycle.stride.start, cycle.stride.end));
    return curves;
}

common::Outcome<GaitSummary> SummariseSession(const GaitSession& session)
{
    // Every leg is checked before any pooling, so one leg with 0 or 1 strikes refuses the whole
    // summary, even where other passes have cycles for its side.
    for (const GaitAnalysis& pass : session.passes)
        for (const LegAnalysis& leg : pass.legs)
            if (const std::size_t strikes = leg.events.heelStrikes.size(); strikes < 2)
                return {std::nullopt, {common::StatusCode::NotEnoughData, std::string(SideCode(leg.side)) + " (" + leg.source + "): no complete gait cycle: " +
                                       std::to_string(strikes) + " heel strike(s) found, a cycle runs from one to the next"}};
    const std::vector<SessionCycle> cycles = SessionCycles(session);
    GaitSummary summary;
    std::vector<std::pair<Side, std::vector<Stride>>> strides;
    bool bothOnOneClock = false;
    for (const Side side : {Side::Left, Side::Right}) {
        std::vector<SessionCycle> kept;
        bool present = false;
        int missing = 0;
        for (const SessionCycle& cycle : cycles)
            if (cycle.side == side) {
                // Set before the filter, to tell a side whose cycles are all left out, which is
                // refused below, from a side with no cycles, which is skipped.
                present = true;
                // Adds 1 for a true flag; a cycle also left out by hand is still counted here.
                missing += cycle.jointMissing;
                if (!cycle.excluded && !cycle.jointMissing)
                    kept.push_back(cycle);
            }
        if (!present)
            continue;
        if (missing > 0)
            summary.gapNote += std::string(summary.gapNote.empty() ? "" : "; ") + SideCode(side) + ": " + std::to_string(missing) +
                               (missing == 1 ? " cycle left out, a joint missing in it" : " cycles left out, a joint missing in each") +
                               " for over 0.1 s";
        if (kept.empty())
            return {std::nullopt, {common::StatusCode::NotEnoughData, std::string(SideCode(side)) + ": every cycle is left out" +
                                   (missing > 0 ? " (" + std::to_string(missing) + " for a joint missing for over 0.1 s)" : "")}};
        summary.cycles.push_back(StatisticsOf(CurvesOf(session, kept)));
        summary.cycles.back().side = side;
        std::vector<Stride> sideStrides;
        for (const SessionCycle& cycle : kept) {
            const GaitAnalysis& pass = session.passes[cycle.pass];
            // One kept cycle of either side from a two-legged pass on a shared clock is enough, so
            // adding single-leg passes does not bring up the note.
            bothOnOneClock = bothOnOneClock || (pass.legs.size() > 1 && pass.sharedClock);
            sideStrides.push_back(cycle.stride);
        }
        strides.emplace_back(side, std::move(sideStrides));
    }
    summary.parameters = ParametersOfStrides(strides);
    // The one-sided case comes first, since a hint about clocks would not help a session that has
    // only one leg.
    if (strides.size() < 2)
        summary.stepTimeNote = "step time and double support are n/a: they need both legs";
    else if (!bothOnOneClock)
        summary.stepTimeNote = kStepTimeNeedsOneClock;
    return {std::move(summary), {}};
}

} // namespace analyser::cycles
