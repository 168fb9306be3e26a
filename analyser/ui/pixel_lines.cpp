#include "analyser/ui/pixel_lines.h"

#include <algorithm>
#include <cstdlib>

namespace analyser {
namespace {

// Where a styled pen is in its pattern; without a pattern it is always lit.
class PatternState {
public:
    explicit PatternState(std::span<const int> pattern) : m_pattern(pattern), m_left(pattern.empty() ? 0 : pattern[0]) {}

    bool Solid() const { return m_pattern.empty(); }
    bool Lit() const { return m_index % 2 == 0; }
    // Pixels until the pen next turns on or off.
    int Left() const { return m_left; }

    // Moves on by `pixels`, at most Left().
    void Skip(int pixels)
    {
        m_left -= pixels;
        if (m_left == 0) {
            m_index = m_index + 1 == m_pattern.size() ? 0 : m_index + 1;
            m_left = m_pattern[m_index];
        }
    }

    // Moves on by any number of pixels.
    void Advance(int pixels)
    {
        while (!Solid() && pixels > 0) {
            const int n = std::min(pixels, m_left);
            Skip(n);
            pixels -= n;
        }
    }

    // Whether the next pixel is lit; moves on by that pixel.
    bool Next()
    {
        if (Solid())
            return true;
        const bool lit = Lit();
        Skip(1);
        return lit;
    }

private:
    std::span<const int> m_pattern;
    std::size_t m_index = 0;
    int m_left;
};

// Draws in the picture's own columns and rows.
class PixelPen {
public:
    PixelPen(const PixelTarget& target, std::uint32_t pixel, std::span<const int> pattern)
        : m_target(target), m_pixel(pixel), m_pattern(pattern)
    {
    }

    void Plot(Point p)
    {
        if (m_pattern.Next() && Inside(p.x, m_target.width) && Inside(p.y, m_target.height))
            m_target.pixels[p.y * m_target.stride + p.x] = m_pixel;
    }

    // The pixels after `from` up to and including `to`.
    void Segment(Point from, Point to)
    {
        const int dx = to.x - from.x, dy = to.y - from.y;
        const int ax = std::abs(dx), ay = std::abs(dy);
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        if (dx == 0 || dy == 0)
            return Straight(from, dx == 0 ? 0 : sx, dy == 0 ? 0 : sy, std::max(ax, ay));
        // After i steps the minor axis has moved floor((2·i·minor + major) / (2·major)) pixels.
        const int major = std::max(ax, ay), minor = std::min(ax, ay);
        int error = major;
        Point p = from;
        for (int i = 0; i < major; ++i) {
            error += 2 * minor;
            const bool carry = error >= 2 * major;
            if (carry)
                error -= 2 * major;
            if (ax >= ay) {
                p.x += sx;
                p.y += carry ? sy : 0;
            } else {
                p.y += sy;
                p.x += carry ? sx : 0;
            }
            Plot(p);
        }
    }

private:
    static bool Inside(int v, int size) { return static_cast<unsigned>(v) < static_cast<unsigned>(size); }

    // The `count` pixels after `from` along a row or a column, a stretch of the pattern at a time.
    void Straight(Point from, int sx, int sy, int count)
    {
        int first = 1, last = count;
        Clip(from.x, sx, m_target.width, first, last);
        Clip(from.y, sy, m_target.height, first, last);
        if (first > last) {
            m_pattern.Advance(count);
            return;
        }
        m_pattern.Advance(first - 1);
        const std::ptrdiff_t step = sy * m_target.stride + sx;
        std::uint32_t* p = m_target.pixels + (from.y + first * sy) * m_target.stride + from.x + first * sx;
        int left = last - first + 1;
        if (m_pattern.Solid()) {
            Fill(p, step, left);
        } else {
            while (left > 0) {
                const int n = std::min(left, m_pattern.Left());
                if (m_pattern.Lit()) {
                    if (n <= 4)  // the stretches of dotted pens, cheaper one by one
                        for (int i = 0; i < n; ++i)
                            p[i * step] = m_pixel;
                    else
                        Fill(p, step, n);
                }
                m_pattern.Skip(n);
                p += n * step;
                left -= n;
            }
        }
        m_pattern.Advance(count - last);
    }

    // Narrows first…last to the steps i at which start + i·step lies in 0…size − 1.
    static void Clip(int start, int step, int size, int& first, int& last)
    {
        if (step == 0) {
            if (!Inside(start, size))
                last = first - 1;
        } else if (step > 0) {
            first = std::max(first, -start);
            last = std::min(last, size - 1 - start);
        } else {
            first = std::max(first, start - (size - 1));
            last = std::min(last, start);
        }
    }

    // n pixels from p on, `step` apart.
    void Fill(std::uint32_t* p, std::ptrdiff_t step, int n)
    {
        if (step == 1)
            std::fill_n(p, n, m_pixel);
        else if (step == -1)
            std::fill_n(p - (n - 1), n, m_pixel);
        else
            for (int i = 0; i < n; ++i, p += step)
                *p = m_pixel;
    }

    const PixelTarget& m_target;
    std::uint32_t m_pixel;
    PatternState m_pattern;
};

} // namespace

void DrawPixelPolyline(const PixelTarget& target, std::span<const Point> points, std::uint32_t pixel,
                       std::span<const int> pattern)
{
    if (points.size() < 2)
        return;
    const auto toPicture = [&target](Point p) {
        return target.transposed ? Point{p.y + target.originX, p.x + target.originY}
                                 : Point{p.x + target.originX, p.y + target.originY};
    };
    PixelPen pen(target, pixel, pattern);
    Point from = toPicture(points[0]);
    pen.Plot(from);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point to = toPicture(points[i]);
        pen.Segment(from, to);
        from = to;
    }
}

} // namespace analyser
