/*
 * Tells still places from moving ones by counting, per pixel, the frames in which a marker lies on
 * it. The counts are gathered from the whole recording before a list is changed, so dropping one
 * marker does not sway the verdict on another. A pixel is then judged by its 3 × 3 neighbourhood,
 * and the answer is remembered.
 */
#include "markora/model/still_blobs.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace markora {
namespace {

constexpr int kStillReach = 1;      // pixel either way
constexpr double kStillShare = 0.75; // of the recording's frames

std::int64_t Key(std::int32_t x, std::int32_t y)
{
    // The unsigned cast keeps a negative y, as a neighbour above the top row has, out of the half
    // that holds x.
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

} // namespace

void DropStillBlobs(std::vector<CMarkerList>& lists)
{
    if (lists.size() < kLeastFramesForStillBlobs)
        return;
    // The frames each pixel holds a marker in, in increasing order.
    std::unordered_map<std::int64_t, std::vector<int>> framesAt;
    for (std::size_t f = 0; f < lists.size(); ++f)
        for (const CMarker& m : lists[f]) {
            std::vector<int>& frames = framesAt[Key(m.x, m.y)];
            // Two markers on one pixel in the same frame count once; f only grows, so the last
            // entry is enough to check.
            if (frames.empty() || frames.back() != static_cast<int>(f))
                frames.push_back(static_cast<int>(f));
        }
    // Rounded down: 50 frames give 37.
    const auto least = static_cast<std::size_t>(kStillShare * static_cast<double>(lists.size()));
    std::unordered_map<std::int64_t, bool> still;
    auto isStill = [&](const CMarker& m) {
        const std::int64_t key = Key(m.x, m.y);
        if (const auto known = still.find(key); known != still.end())
            return known->second;
        std::vector<int> frames;
        for (int dy = -kStillReach; dy <= kStillReach; ++dy)
            for (int dx = -kStillReach; dx <= kStillReach; ++dx)
                if (const auto at = framesAt.find(Key(m.x + dx, m.y + dy)); at != framesAt.end())
                    frames.insert(frames.end(), at->second.begin(), at->second.end());
        // Few frames in reach need no sorting to tell.
        bool result = false;
        if (frames.size() >= least) {
            std::sort(frames.begin(), frames.end());
            result = static_cast<std::size_t>(std::unique(frames.begin(), frames.end()) - frames.begin()) >= least;
        }
        still.emplace(key, result);
        return result;
    };
    for (CMarkerList& list : lists) {
        CMarkerList kept;
        for (const CMarker& m : list)
            if (!isStill(m))
                kept.push_back(m);
        if (kept.size() != list.size())
            list = std::move(kept);
    }
}

} // namespace markora
