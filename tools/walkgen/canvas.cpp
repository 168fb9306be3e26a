/*
 * Rasterises simple shapes into a BGR24 byte buffer that the canvas refers to but does not own.
 * Capsule and Marker test pixel centres and write hard edges, while ShadedMarker and Ball hand
 * Disc a colour callback and get soft rims through Blend. Both routes end in Put, where bounds and
 * channel range are enforced. Later shapes cover earlier ones, so the order of calls is the depth
 * order.
 */
#include "tools/walkgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace walkgen {

void Canvas::Put(int x, int y, Bgr c)
{
    // The shapes leave clipping to this test; without it x = -1 would land in the row above.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    std::uint8_t* p = &m_bgr[(static_cast<std::size_t>(y) * m_width + x) * 3];
    // Channels arrive as int and may leave 0 … 255; narrowing without the clamp would wrap,
    // turning 260 into 4.
    p[0] = static_cast<std::uint8_t>(std::clamp(c.b, 0, 255));
    p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0, 255));
    p[2] = static_cast<std::uint8_t>(std::clamp(c.r, 0, 255));
}

void Canvas::Blend(int x, int y, Bgr c, double cover)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // The old pixel is read here, before Put makes its own bounds check, hence the separate check
    // above.
    const std::uint8_t* p = &m_bgr[(static_cast<std::size_t>(y) * m_width + x) * 3];
    auto mix = [cover](int under, int over) { return static_cast<int>(std::lround(under + (over - under) * cover)); };
    Put(x, y, {mix(p[0], c.b), mix(p[1], c.g), mix(p[2], c.r)});
}

bool InCapsule(PixelPoint p, PixelPoint a, PixelPoint b, double halfWidth)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The position of p's projection along the segment, clamped to the ends, which rounds them
    // off. For a = (0, 0), b = (10, 0), p = (12, 1), t = 1.2 becomes 1 and the squared distance is
    // 4 + 1 = 5. When a equals b, t is 0 and the capsule is a disc.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey <= halfWidth * halfWidth;
}

void Canvas::Capsule(PixelPoint a, PixelPoint b, double halfWidth, Bgr c)
{
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - halfWidth));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + halfWidth));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - halfWidth));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + halfWidth));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (InCapsule({static_cast<double>(x), static_cast<double>(y)}, a, b, halfWidth))
                Put(x, y, c);
}

void Canvas::Marker(PixelPoint centre, double radius)
{
    const int x0 = static_cast<int>(std::floor(centre.x - radius)), x1 = static_cast<int>(std::ceil(centre.x + radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius)), y1 = static_cast<int>(std::ceil(centre.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d2 = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
            // Red falls by 32 per pixel of distance: 235 at the centre, 139 three pixels out.
            if (d2 <= radius * radius)
                Put(x, y, {30, 30, 235 - static_cast<int>(std::lround(32 * std::sqrt(d2)))});
        }
}

void Canvas::Disc(PixelPoint centre, double radius, const std::function<Bgr(double)>& colourAt)
{
    // Each pixel is sampled 4 × 4 times to find how much of it the disc covers.
    constexpr int kSamples = 4;
    const int x0 = static_cast<int>(std::floor(centre.x - radius)), x1 = static_cast<int>(std::ceil(centre.x + radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius)), y1 = static_cast<int>(std::ceil(centre.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Pixel x spans x - 0.5 … x + 0.5, so the samples sit at -0.375, -0.125, 0.125
                    // and 0.375 from its centre.
                    const double px = x - 0.5 + (sx + 0.5) / kSamples - centre.x;
                    const double py = y - 0.5 + (sy + 0.5) / kSamples - centre.y;
                    inside += px * px + py * py <= radius * radius ? 1 : 0;
                }
            if (inside == 0)
                continue;
            const double d2 = ((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y)) / (radius * radius);
            // Four samples of 16 inside give a cover of 0.25. A rim pixel's own centre can lie
            // outside the disc, so the ratio is capped at 1 to keep the callback's input in range.
            Blend(x, y, colourAt(std::min(d2, 1.0)), static_cast<double>(inside) / (kSamples * kSamples));
        }
}

void Canvas::ShadedMarker(PixelPoint centre, double radius)
{
    Disc(centre, radius, [](double rim) {
        // The ratio is squared, so halfway out rim is 0.25, shade is 10 and red is 215; at the rim
        // red is 185.
        const int shade = static_cast<int>(std::lround(40 * rim));
        return Bgr{45 - shade / 4, 40 - shade / 4, 225 - shade};
    });
}

void Canvas::Ball(PixelPoint centre, double radius, Bgr centreColour, Bgr rimColour)
{
    Disc(centre, radius, [&](double rim) {
        auto mix = [rim](int middle, int edge) { return static_cast<int>(std::lround(middle + (edge - middle) * rim)); };
        return Bgr{mix(centreColour.b, rimColour.b), mix(centreColour.g, rimColour.g), mix(centreColour.r, rimColour.r)};
    });
}

Bgr Scaled(Bgr c, double s)
{
    // Nothing is clamped here; a factor above 1 can pass 255, which Put cuts off when the colour
    // is drawn.
    return {static_cast<int>(c.b * s), static_cast<int>(c.g * s), static_cast<int>(c.r * s)};
}

} // namespace walkgen
