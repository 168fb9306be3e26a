#pragma once

#include "tools/walkgen/walk_scene.h"

#include <cstdint>
#include <vector>

namespace walkgen {

struct Bgr {
    int b, g, r;
};

/// Whether `p` lies within `halfWidth` of the segment from `a` to `b`.
bool InCapsule(PixelPoint p, PixelPoint a, PixelPoint b, double halfWidth);

/// Draws into a BGR24 picture, top row first; whatever falls outside it is dropped.
class Canvas {
public:
    Canvas(std::vector<std::uint8_t>& bgr, int width, int height) : m_bgr(bgr), m_width(width), m_height(height) {}

    void Put(int x, int y, Bgr c);
    /// Mixes `c` into the pixel by `cover`, 0 (none) … 1 (all).
    void Blend(int x, int y, Bgr c, double cover);

    /// A segment with round ends, `halfWidth` pixels either side.
    void Capsule(PixelPoint a, PixelPoint b, double halfWidth, Bgr c);

    /// A red marker: reddest at the pixel nearest its centre and falling off outwards like a
    /// cone, so the reddest pixel of the blob marks the centre even after JPEG compression; the
    /// peak stays below 255, where clipping would flatten it into a plateau.
    void Marker(PixelPoint centre, double radius);

    /// A red marker as a camera sees a painted ball: a gentle dome of red, its rim mixed with
    /// what lies behind it by the share of the pixel it covers.
    void ShadedMarker(PixelPoint centre, double radius);

    /// A ball of any colour, `centreColour` in the middle shading to `rimColour` at the rim,
    /// the rim mixed with what lies behind by the share of the pixel it covers.
    void Ball(PixelPoint centre, double radius, Bgr centreColour, Bgr rimColour);

private:
    std::vector<std::uint8_t>& m_bgr;
    int m_width, m_height;
};

} // namespace walkgen
