#include "analyser/ui/pixel_lines.h"

#include <algorithm>
#include <cstdlib>

namespace analyser {
namespace {

// Where a styled pen is in its pattern.
class PatternState {
public:
    explicit PatternState(std::span<const int> pattern) : m_pattern(pattern), m_left(pattern.empty() ? 0 : pattern[0]) {}

    // Whether the next pixel is lit; moves on by that pixel.
    bool Next()
    {
        const bool lit = m_index % 2 == 0;
        if (--m_left == 0) {
            m_index = (m_index + 1) % m_pattern.size();
            m_left = m_pattern[m_index];
        }
        return lit;
    }

private:
    std::span<const int> m_pattern;
    std::size_t m_index = 0;
    int m_left;
};

class PixelPen {
public:
    PixelPen(const PixelTarget& target, std::uint32_t pixel, std::span<const int> pattern)
        : m_target(target), m_pixel(pixel), m_pattern(pattern), m_solid(pattern.empty())
    {
    }

    // (x, y) in picture coordinates.
    void Plot(int x, int y)
    {
        if (!m_solid && !m_pattern.Next())
            return;
        if (static_cast<unsigned>(x) < static_cast<unsigned>(m_target.width)
            && static_cast<unsigned>(y) < static_cast<unsigned>(m_target.height))
            m_target.pixels[y * m_target.stride + x] = m_pixel;
    }

    // The pixels after `from` up to and including `to`.
    void Segment(Point from, Point to)
    {
        const int dx = to.x - from.x, dy = to.y - from.y;
        const int ax = std::abs(dx), ay = std::abs(dy);
        int x = from.x + m_target.originX, y = from.y + m_target.originY;
        if (dx == 0 && m_solid)
            return Column(x, dy > 0 ? y + 1 : y + dy, dy > 0 ? y + dy : y - 1);
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        // After i steps the minor axis has moved floor((2·i·minor + major) / (2·major)) pixels.
        const int major = std::max(ax, ay), minor = std::min(ax, ay);
        int error = major;
        for (int i = 0; i < major; ++i) {
            error += 2 * minor;
            const bool carry = error >= 2 * major;
            if (carry)
                error -= 2 * major;
            if (ax >= ay) {
                x += sx;
                y += carry ? sy : 0;
            } else {
                y += sy;
                x += carry ? sx : 0;
            }
            Plot(x, y);
        }
    }

private:
    // A solid vertical run, rows first…last.
    void Column(int x, int first, int last)
    {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(m_target.width))
            return;
        first = std::max(first, 0);
        last = std::min(last, m_target.height - 1);
        std::uint32_t* p = m_target.pixels + first * m_target.stride + x;
        for (int r = first; r <= last; ++r, p += m_target.stride)
            *p = m_pixel;
    }

    const PixelTarget& m_target;
    std::uint32_t m_pixel;
    PatternState m_pattern;
    bool m_solid;
};

} // namespace

void DrawPixelPolyline(const PixelTarget& target, std::span<const Point> points, std::uint32_t pixel,
                       std::span<const int> pattern)
{
    if (points.size() < 2)
        return;
    PixelPen pen(target, pixel, pattern);
    pen.Plot(points[0].x + target.originX, points[0].y + target.originY);
    for (std::size_t i = 1; i < points.size(); ++i)
        pen.Segment(points[i - 1], points[i]);
}

} // namespace analyser
