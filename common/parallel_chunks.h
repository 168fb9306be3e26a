#pragma once

#include <cstddef>
#include <functional>

namespace common {

/// Splits 0 … count into at most `maxChunks` consecutive ranges of at least `minPerChunk` items
/// and runs `work(chunk, begin, end)` for each, on its own thread but the first (RunWorkers,
/// whose exception rule it keeps); returns the number of chunks. Long files are formatted and
/// parsed a chunk per core.
std::size_t ForEachChunk(std::size_t count, std::size_t minPerChunk, std::size_t maxChunks,
                         const std::function<void(std::size_t chunk, std::size_t begin, std::size_t end)>& work);

/// The chunk count ForEachChunk uses for `count` items: at most one per usable core.
std::size_t ChunkCount(std::size_t count, std::size_t minPerChunk, std::size_t maxChunks);

} // namespace common
