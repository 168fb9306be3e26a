#pragma once

#include <cstdint>
#include <vector>

namespace markora {

/// The empty chunks of an AVI video stream (frames a capture program dropped or a frame-rate
/// conversion repeated): each shows the picture before it. Pictures count the chunks that hold
/// one, in display order, so picture p is shown from the p-th such chunk up to the next one.
class CEmptyChunks {
public:
    /// Marks chunks first … last empty; ignored where they are already known.
    void Add(std::int64_t first, std::int64_t last);
    /// The picture chunk `chunk` shows; -1 when only empty chunks come before it.
    std::int64_t PictureAt(std::int64_t chunk) const;
    /// The chunk that holds picture `picture`.
    std::int64_t ChunkOf(std::int64_t picture) const;

private:
    struct Run {
        std::int64_t first;
        std::int64_t last;
        std::int64_t emptiesBefore; // empty chunks before `first`
        std::int64_t PicturesBefore() const { return first - emptiesBefore; }
        std::int64_t EmptiesThrough() const { return emptiesBefore + last - first + 1; }
    };
    std::vector<Run> m_runs; // ascending, disjoint, not touching
};

} // namespace markora
