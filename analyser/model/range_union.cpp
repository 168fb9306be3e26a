/*
 * Widens axis limits across several gait records and gives the result to each of them; UnifyRanges
 * resets the records first, so limits set earlier do not enter the new union.
 */
#include "analyser/model/range_union.h"

namespace analyser {

Ranges UnionRanges(Ranges ranges, const std::vector<GaitRecord>& records)
{
    // Minima 2 and -1 with maxima 10 and 7 give -1 to 10.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Ranges& r = records[i].GetRanges();
        for (int lo : {kValueMin, kTimeMin, kUrMin})
            if (r[lo] < ranges[lo])
                ranges[lo] = r[lo];
        for (int hi : {kValueMax, kTimeMax, kUrMax})
            if (r[hi] > ranges[hi])
                ranges[hi] = r[hi];
    }
    return ranges;
}

void UnifyRanges(std::vector<GaitRecord>& records)
{
    for (GaitRecord& record : records)
        record.ResetRanges();
    if (records.size() < 2)
        return;
    const Ranges shared = UnionRanges(records.front().GetRanges(), records);
    for (GaitRecord& record : records)
        record.SetRanges(shared);
}

} // namespace analyser
