#pragma once

#include "analyser/model/gait_record.h"

#include "common/status.h"

#include <string>
#include <vector>

namespace analyser {

/// What LoadGaitFile did: `added` when one record went to each list; `status` is Ok for a
/// clean file and otherwise says why the file was refused or how much of it was kept.
struct LoadResult {
    bool added = false;
    common::Status status;
};

/// Reads the joint-track file at `path` and appends its y record (drawn by `upperPanel`) to
/// `upperRecords` and its z record (drawn by `lowerPanel`) to `lowerRecords`, both named
/// `path`, with their angular velocities computed. A file that cannot be opened, has an
/// unreadable header or a frame rate that is not positive adds nothing; a damaged body adds
/// the complete frames before the damage. Ranges are left to the caller (UnifyRanges).
LoadResult LoadGaitFile(const std::string& path, const GraphPanel& upperPanel, const GraphPanel& lowerPanel,
                        std::vector<GaitRecord>& upperRecords, std::vector<GaitRecord>& lowerRecords);

} // namespace analyser
