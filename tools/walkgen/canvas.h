#pragma once

#include "tools/walkgen/walk_scene.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace walkgen {

struct Bgr {
    int b, g, r;
};

/// `c` in `s` times the light, each channel rounded down.
Bgr Scaled(Bgr c, double s);

/// The walker's clothes and skin, as a lab sees them (skin redder than green).
constexpr Bgr kLabShirt{150, 120, 90};
constexpr Bgr kLabShorts{95, 60, 50};
constexpr Bgr kLabSkin{120, 150, 215};
constexpr Bgr kLabShoe{40, 60, 95};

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
    /// A disc coloured by `colourAt` of the squared distance from the centre over the squared
    /// radius (0 … 1), its rim mixed with what lies behind by the share of the pixel it covers.
    void Disc(PixelPoint centre, double radius, const std::function<Bgr(double)>& colourAt);

    std::vector<std::uint8_t>& m_bgr;
    int m_width, m_height;
};

} // namespace walkgen
