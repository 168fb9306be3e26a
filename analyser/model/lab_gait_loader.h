#pragma once

#include "analyser/model/gait_loader.h"

#include "labfiles/lab_file.h"

namespace analyser {

/// LoadGaitFile for the lab's files (.trc, .c3d, .csv): the L_ joints go to slots 0–4 and the
/// R_ joints to 5–9 (one side alone fills both halves); gaps are filled for the graphs and the
/// status says how many. Refused whole, with nothing added: a file the reader refuses, marker
/// names other than the ten joints (the message lists those found), a frame rate below 1.
LoadResult LoadLabGait(const std::string& path, const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                       std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords);

/// The value-axis captions of both graphs: "[m]" while every loaded gait is in metres, the
/// captions in pixels otherwise.
void ShowLengthUnit(GraphPanel& upperPanel, GraphPanel& lowerPanel, const std::vector<GaitRecord>& upperRecords);

} // namespace analyser
