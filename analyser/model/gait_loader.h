#pragma once

#include "analyser/model/gait_record.h"

#include "labfiles/joint_markers.h"

#include "common/status.h"

#include <string>
#include <vector>

namespace analyser {

/// What LoadGaitFile did: `added` when one record went to each list; `status` is Ok for a
/// clean file and otherwise says why the file was refused or how much of it was kept.
struct LoadResult {
    bool added = false;
    common::Status status;
    std::string note;  ///< a notice on a lab file: how its markers and axes were read
    /// A lab file refused because no preset knows its marker names: the names, to map by hand.
    std::vector<std::string> markersToMap;
};

/// Reads the joint-track file at `path` and appends its y record (drawn by `upperPanel`) to
/// `upperRecords` and its z record (drawn by `lowerPanel`) to `lowerRecords`, both named
/// `path`, with their angular velocities computed. A file that cannot be opened, has an
/// unreadable header or a frame rate that is not positive adds nothing; a damaged body adds
/// the complete frames before the damage. Ranges are left to the caller (UnifyRanges). A lab
/// file's markers are read as `labReading` says.
LoadResult LoadGaitFile(const std::string& path, const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                        std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords,
                        const labfiles::JointReading& labReading = {});

} // namespace analyser
