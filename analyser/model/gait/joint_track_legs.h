#pragma once

#include "analyser/model/gait/gait_analysis.h"

#include "jointtrack/analyser_reader.h"
#include "labfiles/joint_markers.h"

#include <string>

namespace analyser::cycles {

/// The left leg (slots 0–4) or the right leg (slots 5–9) of a joint-track file. A file from
/// Markora carries its one filmed leg in both halves, so either half gives that leg.
LegTrack LegOfJointTrack(const jointtrack::AnalyserJointTrack& track, Side side);

/// Where each leg is read from: a joint-track file (.skd) or a lab file (.trc, .c3d, .csv) per
/// side, or one file for both.
struct LegFiles {
    std::string left;   ///< empty: no left leg
    std::string right;  ///< empty: no right leg
    /// The two files were written from locked streams: frame f of one is frame f of the other.
    /// One file for both legs always shares its clock.
    bool sameClock = false;
    /// How a lab file's markers are read.
    labfiles::JointReading reading;
};

/// Reads the legs' files into an analysis input; a lab file in metres is calibrated data, its
/// joints found as labfiles::ReadJointMarkers finds them (its note goes to the input's notes).
/// A file that cannot be read, is damaged, holds no leg's markers, or whose frame rate or unit
/// differs from the other's is refused with its message.
common::Outcome<GaitInput> ReadLegFiles(const LegFiles& files);

} // namespace analyser::cycles
