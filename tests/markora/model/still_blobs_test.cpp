#include "markora/model/still_blobs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace markora {
namespace {

// A lamp on the wall (its centre a pixel off now and then, covered while the person passes), a
// foot resting for a step and a hip bobbing in place: only the lamp goes.
TEST(StillBlobs, WhatKeepsItsPlaceThroughTheRecordingIsBackground)
{
    const int frames = 100;
    std::vector<CMarkerList> lists(frames);
    for (int f = 0; f < frames; ++f) {
        CMarkerList& list = lists[static_cast<std::size_t>(f)];
        if (f < 40 || f >= 60)
            list.push_back({.x = 300 + f % 3 / 2, .y = 40 - f % 2});
        list.push_back({.x = f < 30 ? 100 : 100 + 5 * (f - 30), .y = 400});
        list.push_back({.x = 200 + static_cast<int>(std::lround(3 * std::sin(f * 0.5))), .y = 120 + f % 4});
    }
    DropStillBlobs(lists);
    for (int f = 0; f < frames; ++f) {
        const CMarkerList& list = lists[static_cast<std::size_t>(f)];
        ASSERT_EQ(list.size(), 2u) << "frame " << f;
        EXPECT_EQ(list[0].y, 400);
        EXPECT_EQ(list[1].y, 120 + f % 4);
    }

    // A recording too short to tell: a still picture of markers keeps them.
    std::vector<CMarkerList> still(kLeastFramesForStillBlobs - 1, CMarkerList{{.x = 5, .y = 5}});
    DropStillBlobs(still);
    EXPECT_EQ(still.front().size(), 1u);
}

} // namespace
} // namespace markora
