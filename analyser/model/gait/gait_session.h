#pragma once

#include "analyser/model/gait/gait_analysis.h"
#include "analyser/model/gait/joint_track_legs.h"

#include <string>
#include <vector>

namespace analyser::cycles {

/// The files of a session: several passes per side.
struct SessionFiles {
    std::vector<std::string> left;
    std::vector<std::string> right;
    /// left[i] and right[i] were exported from locked streams: frame f of one is frame f of the other.
    bool sameClock = false;
    /// How a lab file's markers are read.
    labfiles::JointReading reading;
};

/// The passes of the files: pass i reads left[i] and right[i] where they are given (a file given
/// for both sides of a pass is one file of both legs, on its own clock). Refuses a file given
/// twice for one side, and --same-clock over lists of different lengths, which cannot pair.
common::Outcome<std::vector<LegFiles>> PassesOf(const SessionFiles& files);

/// Cycle `number` (from 1, in the order the cycles of that file start) of a file.
struct CycleKey {
    std::string file;
    int number = 0;
};

/// A side of a pass left out because its file was refused, and why.
struct LostSide {
    Side side = Side::Left;
    std::string file;
    std::string reason;  ///< the refusal, which names the file
};

/// Every pass analysed on its own, the cycles left out by hand, and the sides lost to a damaged file.
struct GaitSession {
    std::vector<GaitAnalysis> passes;
    std::vector<CycleKey> excluded;
    std::vector<LostSide> lost;
    std::vector<std::string> notes;  ///< how the lab files' markers and axes were read
};

/// Reads and analyses every pass with the same options. A pass of two files of which one alone
/// is refused keeps the other leg and notes the refused side in `lost`; any other refusal ends it.
common::Outcome<GaitSession> AnalyseSession(const SessionFiles& files, const GaitOptions& options);

/// One complete cycle of the session: where it lies, what it lasts, and whether it is left out.
struct SessionCycle {
    std::size_t pass = 0;
    std::size_t leg = 0;     ///< in the pass' legs
    std::string file;
    int number = 0;  ///< from 1 in its file, as CycleKey counts
    Side side = Side::Left;
    Stride stride;
    bool excluded = false;
    /// A joint is missing in it for longer than the analysis bridges: it is left out.
    bool jointMissing = false;
};

/// The cycles of every pass, pass by pass, each file's in the order they start (the left one
/// first where two start together).
std::vector<SessionCycle> SessionCycles(const GaitSession& session);

/// True when `given` names `source`: the same path, or its file name.
bool NamesFile(const std::string& given, const std::string& source);

/// Why an exclusion names no cycle of the session (no such file, a name that fits two files, a
/// number beyond its cycles); empty when all do.
std::string ExclusionProblem(const GaitSession& session);

/// The angle curves of the given cycles.
std::vector<CycleCurves> CurvesOf(const GaitSession& session, const std::vector<SessionCycle>& cycles);

/// Pools the cycles left in of every pass per side (neither left out by hand nor missing a
/// joint, which gapNote counts): the mean and SD curves and the parameters over all of them,
/// the left side first. Step time and double support come only from passes
/// that hold both legs on one clock; stepTimeNote says why they are missing otherwise. Refuses
/// a leg without a complete cycle and a side whose cycles are all left out.
common::Outcome<GaitSummary> SummariseSession(const GaitSession& session);

} // namespace analyser::cycles
