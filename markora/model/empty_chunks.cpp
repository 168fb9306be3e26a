/*
 * Keeps runs of empty chunks sorted, each with a count of the empty chunks before it, so that both
 * lookups need only one binary search and a subtraction or addition.
 */
#include "markora/model/empty_chunks.h"

#include <algorithm>

namespace markora {

void CEmptyChunks::Add(std::int64_t first, std::int64_t last)
{
    if (first > last)
        return;
    // Runs are met in file order, so a new one nearly always goes at the end.
    auto at = std::lower_bound(m_runs.begin(), m_runs.end(), first,
                               [](const Run& r, std::int64_t chunk) { return r.last + 1 < chunk; });
    // Touching runs merge too: adding 8 … 9 to a run 5 … 7 gives 5 … 9.
    if (at != m_runs.end() && at->first <= last + 1) {
        if (at->first <= first && last <= at->last)
            return;
        first = std::min(first, at->first);
        // Swallow every run this one reaches.
        auto end = at;
        while (end != m_runs.end() && end->first <= last + 1) {
            last = std::max(last, end->last);
            ++end;
        }
        at = m_runs.erase(at, end);
    }
    at = m_runs.insert(at, {first, last, 0});
    // Later runs' counts build on this one, so they are renewed in order up to the end.
    for (auto it = at; it != m_runs.end(); ++it)
        it->emptiesBefore = it == m_runs.begin() ? 0 : std::prev(it)->EmptiesThrough();
}

std::int64_t CEmptyChunks::PictureAt(std::int64_t chunk) const
{
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), chunk,
                                  [](std::int64_t c, const Run& r) { return c < r.first; });
    if (after == m_runs.begin())
        return chunk;
    const Run& run = *std::prev(after);
    // With a single run 3 … 4, chunk 4 shows picture 2 and chunk 5 shows picture 5 - 2 = 3.
    return chunk <= run.last ? run.PicturesBefore() - 1 : chunk - run.EmptiesThrough();
}

std::int64_t CEmptyChunks::ChunkOf(std::int64_t picture) const
{
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), picture,
                                  [](std::int64_t p, const Run& r) { return p < r.PicturesBefore(); });
    // The reverse of that: picture 3 lies in chunk 3 + 2 = 5.
    return after == m_runs.begin() ? picture : picture + std::prev(after)->EmptiesThrough();
}

} // namespace markora
