#pragma once

#include "analyser/model/gait_loader.h"

#include "labfiles/joint_markers.h"
#include "labfiles/lab_file.h"

namespace analyser {

/// LoadGaitFile for the lab's files (.trc, .c3d, .csv): the joints found as `reading` says
/// (labfiles::ToJointMarkers, other markers left out), the left leg to slots 0–4 and the right
/// to 5–9 (one side alone fills both halves); gaps are filled for the graphs and the status
/// says how many; the note says how the markers and axes were read. Refused whole, with
/// nothing added: a file the reader refuses, markers that give no leg (the message lists
/// those found, and markersToMap holds them when no preset knew them), a frame rate below 1.
LoadResult LoadLabGait(const std::string& path, const labfiles::JointReading& reading, const GraphPanel& upperPanel,
                       const GraphPanel& lowerPanel,
                       std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords);

/// The value-axis captions of both graphs: "[m]" while every loaded gait is in metres, the
/// captions in pixels otherwise.
void ShowLengthUnit(GraphPanel& upperPanel, GraphPanel& lowerPanel, const std::vector<GaitRecord>& upperRecords);

} // namespace analyser
