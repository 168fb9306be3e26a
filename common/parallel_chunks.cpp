/*
 * Divides a count of items into nearly equal consecutive ranges and runs each as one worker's job.
 */
#include "common/parallel_chunks.h"

#include "common/worker_threads.h"

#include <algorithm>

namespace common {

std::size_t ChunkCount(std::size_t count, std::size_t minPerChunk, std::size_t maxChunks)
{
    const std::size_t cores = UsableCores();
    // 1000 items at 300 or more each allow 3 chunks; too few items still give one.
    return std::max<std::size_t>(1, std::min({maxChunks, cores, count / std::max<std::size_t>(1, minPerChunk)}));
}

std::size_t ForEachChunk(std::size_t count, std::size_t minPerChunk, std::size_t maxChunks,
                         const std::function<void(std::size_t chunk, std::size_t begin, std::size_t end)>& work)
{
    const std::size_t chunks = ChunkCount(count, minPerChunk, maxChunks);
    RunWorkers(static_cast<unsigned>(chunks), [&](unsigned chunk) {
        // Neighbours share a boundary, so nothing is skipped: 10 items in 3 chunks split at 3 and
        // 6.
        work(chunk, count * chunk / chunks, count * (chunk + 1) / chunks);
    });
    return chunks;
}

} // namespace common
