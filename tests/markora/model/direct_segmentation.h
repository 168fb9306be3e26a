/*
 * Collects the pixels whose red exceeds their green, joins each to the first earlier one close by,
 * and returns one marker per group at its reddest pixel.
 */
#pragma once

#include "markora/model/marker.h"

#include <cstdint>
#include <vector>

namespace markora::test {

/// The segmentation rule written out directly, every candidate against every earlier one:
/// the yardstick the fast version is compared with (quadratic in the candidates).
inline CMarkerList DirectSegment(const std::uint8_t* pixels, int width, int height)
{
    struct Candidate {
        int x, y, red, blob;
    };
    std::vector<Candidate> candidates;
    // Starts at column 1 of row 1 and stops before the last row. Columns 0 and width - 1 of the
    // rows between are otherwise included.
    for (long i = width + 1; i < static_cast<long>(height - 1) * width; ++i) {
        const std::uint8_t* p = pixels + static_cast<std::size_t>(i) * 4;
        if (p[2] > p[1])
            candidates.push_back({static_cast<int>(i % width), static_cast<int>(i / width), p[2], -1});
    }
    int blobs = 0;
    for (std::size_t j = 0; j < candidates.size(); ++j) {
        for (std::size_t k = 0; k < j; ++k) {
            const int dx = candidates[j].x - candidates[k].x;
            const int dy = candidates[j].y - candidates[k].y;
            // Strictly closer than 5 pixels: offsets 4 and 2 give 20 and join, 3 and 4 give 25 and
            // don't. The earliest near candidate decides, and two blobs are never merged later.
            if (dx * dx + dy * dy < 25) {
                candidates[j].blob = candidates[k].blob;
                break;
            }
        }
        if (candidates[j].blob < 0)
            candidates[j].blob = blobs++;
    }
    CMarkerList markers;
    for (const Candidate& c : candidates) {
        // Blobs are numbered in candidate order, so a new number always equals the count of
        // markers so far.
        if (c.blob == static_cast<int>(markers.size()))
            markers.push_back({.x = 0, .y = 0, .selected = false, .label = 0, .peak = 0});
        CMarker& m = markers[static_cast<std::size_t>(c.blob)];
        // On equal red the earlier pixel stays. A candidate's red is at least 1, so a blob's first
        // pixel always replaces the peak of 0.
        if (c.red > m.peak) {
            m.x = c.x;
            m.y = c.y;
            m.peak = c.red;
            m.label = NOT_ASSIGNED;
        }
    }
    return markers;
}

} // namespace markora::test
