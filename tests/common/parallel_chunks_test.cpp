/*
 * Checks how a count of items is split into chunks for parallel work and how an exception leaves
 * that work. The callback stores each range under its chunk index, with a mutex around the store.
 * The ranges are walked only after ForEachChunk has returned its chunk count.
 */
#include "common/parallel_chunks.h"

#include "common/worker_threads.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

using common::ChunkCount;
using common::ForEachChunk;

TEST(ForEachChunk, ConsecutiveRangesCoverEveryItemOnce)
{
    struct Case {
        std::size_t count, minPerChunk, maxChunks;
    };
    for (const Case c : {Case{0, 10, 8}, Case{9, 10, 8}, Case{100, 10, 3}, Case{1001, 1, 8}, Case{5, 0, 8}}) {
        SCOPED_TRACE(std::to_string(c.count) + " items, " + std::to_string(c.minPerChunk) + " a chunk");
        std::mutex mutex;
        // The table has the size ChunkCount foretells, so at() throws if the callback gets an
        // index beyond it.
        std::vector<std::pair<std::size_t, std::size_t>> ranges(ChunkCount(c.count, c.minPerChunk, c.maxChunks));
        const std::size_t chunks = ForEachChunk(c.count, c.minPerChunk, c.maxChunks, [&](std::size_t chunk, std::size_t begin, std::size_t end) {
            std::lock_guard lock(mutex);
            ranges.at(chunk) = {begin, end};
        });
        ASSERT_EQ(chunks, ranges.size());
        EXPECT_GE(chunks, 1u);
        EXPECT_LE(chunks, std::min<std::size_t>(c.maxChunks, common::UsableCores()));
        std::size_t next = 0;
        for (const auto& [begin, end] : ranges) {
            EXPECT_EQ(begin, next);
            EXPECT_LE(begin, end);
            // A lone chunk may be smaller than the minimum: 9 items at 10 a chunk still go into
            // one range, 0 to 9.
            if (chunks > 1)
                EXPECT_GE(end - begin, c.minPerChunk);
            next = end;
        }
        EXPECT_EQ(next, c.count);
    }
}

TEST(ForEachChunk, AChunksExceptionReachesTheCaller)
{
    EXPECT_THROW(ForEachChunk(1000, 1, 8, [](std::size_t chunk, std::size_t, std::size_t) {
        // The last index depends on the cores of the machine, so it is computed; with one chunk it
        // is chunk 0.
        if (chunk == ChunkCount(1000, 1, 8) - 1)
            throw std::runtime_error("last chunk");
    }), std::runtime_error);
}

} // namespace
