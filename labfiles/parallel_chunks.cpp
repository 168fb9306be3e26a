/*
 * Runs work over contiguous ranges of a count, one thread per range, with the calling thread
 * taking the first. It returns after all threads are joined, so work must allow concurrent calls.
 */
#include "labfiles/parallel_chunks.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace labfiles {

std::size_t ChunkCount(std::size_t count, std::size_t minPerChunk, std::size_t maxChunks)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // At least one chunk, even for a count of zero; the division and the reserve below rely on it.
    return std::max<std::size_t>(1, std::min({maxChunks, cores, count / std::max<std::size_t>(1, minPerChunk)}));
}

std::size_t ForEachChunk(std::size_t count, std::size_t minPerChunk, std::size_t maxChunks,
                         const std::function<void(std::size_t chunk, std::size_t begin, std::size_t end)>& work)
{
    const std::size_t chunks = ChunkCount(count, minPerChunk, maxChunks);
    // Ten items in three chunks give 0–3, 3–6 and 6–10.
    auto range = [&](std::size_t c) { return std::pair{count * c / chunks, count * (c + 1) / chunks}; };
    std::vector<std::thread> threads;
    threads.reserve(chunks - 1);
    for (std::size_t c = 1; c < chunks; ++c)
        threads.emplace_back([&, c] { work(c, range(c).first, range(c).second); });
    work(0, range(0).first, range(0).second);
    for (std::thread& t : threads)
        t.join();
    return chunks;
}

} // namespace labfiles
