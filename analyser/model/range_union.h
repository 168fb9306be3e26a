#pragma once

#include "analyser/model/gait_record.h"

#include <vector>

namespace analyser {

/// `ranges` widened by records 1 … n−1 of `records`: a strictly smaller minimum or a strictly
/// larger maximum replaces the value held. Record 0 is taken to be where `ranges` came from.
Ranges UnionRanges(Ranges ranges, const std::vector<GaitRecord>& records);

/// Fresh automatic ranges for every record, then (with two or more records) the union of
/// them all given to every record, so the gaits of one graph share one range.
void UnifyRanges(std::vector<GaitRecord>& records);

} // namespace analyser
