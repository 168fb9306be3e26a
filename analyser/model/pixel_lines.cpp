#include "analyser/model/pixel_lines.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <vector>

namespace analyser {
namespace {

// Where a pen is in its pattern: the pixels since its period began. A solid pen has a period
// of one lit pixel.
class PatternPhase {
public:
    explicit PatternPhase(std::span<const int> pattern)
    {
        for (std::size_t i = 0; i < pattern.size(); ++i)
            m_lit.insert(m_lit.end(), static_cast<std::size_t>(pattern[i]), i % 2 == 0);
        if (m_lit.empty())
            m_lit.push_back(true);
        const int period = Period();
        for (int at = 0; at < period; ++at) {
            std::uint64_t forward = 0, backward = 0;
            for (int j = 0; j < 64; ++j) {
                forward |= std::uint64_t{Lit(at + j)} << j;
                backward |= std::uint64_t{Lit(at - j)} << j;
            }
            m_forward.push_back(forward);
            m_backward.push_back(backward);
        }
    }

    int Period() const { return static_cast<int>(m_lit.size()); }
    int Phase() const { return m_phase; }
    // Whether the pixel `k` pixels into a period is lit, for any k.
    bool Lit(long long k) const { return m_lit[static_cast<std::size_t>(Wrap(k))]; }
    // Bit j tells whether pixel `at` + j, or with Backward pixel `at` − j, is lit.
    std::uint64_t Forward(long long at) const { return m_forward[static_cast<std::size_t>(Wrap(at))]; }
    std::uint64_t Backward(long long at) const { return m_backward[static_cast<std::size_t>(Wrap(at))]; }

    // Whether the next pixel is lit; moves on by that pixel.
    bool Next()
    {
        const bool lit = m_lit[static_cast<std::size_t>(m_phase)];
        m_phase = m_phase + 1 == Period() ? 0 : m_phase + 1;
        return lit;
    }

    void Advance(int pixels) { m_phase = Wrap(static_cast<long long>(m_phase) + pixels); }

private:
    int Wrap(long long k) const
    {
        const long long period = Period(), r = k % period;
        return static_cast<int>(r < 0 ? r + period : r);
    }

    std::vector<bool> m_lit;
    std::vector<std::uint64_t> m_forward, m_backward;
    int m_phase = 0;
};

// Draws in the picture's own columns and rows. A dense curve walks up and down the same column
// many times, so the lit pixels of the straight steps along one row or column are gathered as
// bits, 64 pixels a word, and written once when the steps move to another line.
class PixelPen {
public:
    PixelPen(const PixelTarget& target, std::uint32_t pixel, std::span<const int> pattern)
        : m_target(target), m_pixel(pixel), m_pattern(pattern),
          m_marks(static_cast<std::size_t>(std::max(target.width, target.height)) / 64 + 1, 0)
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
        if (dx == 0 && dy == 0)
            return;
        if (dx == 0)
            return Straight(Line{true, from.x}, from.y, sy, ay);
        if (dy == 0)
            return Straight(Line{false, from.y}, from.x, sx, ax);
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

    // Writes the pixels still gathered.
    void Finish() { WriteMarks(); }

private:
    // A column (at x) or a row (at y) of the picture.
    struct Line {
        bool column = false;
        int at = 0;
        friend bool operator==(const Line&, const Line&) = default;
    };

    static bool Inside(int v, int size) { return static_cast<unsigned>(v) < static_cast<unsigned>(size); }

    int LengthOf(Line line) const { return line.column ? m_target.height : m_target.width; }

    // The `count` pixels after `start` along the line, `step` (±1) apart: their lit pixels are
    // the pattern's bits from the phase on, laid over the line a word at a time.
    void Straight(Line line, int start, int step, int count)
    {
        if (!Inside(line.at, line.column ? m_target.width : m_target.height)) {
            m_pattern.Advance(count);
            return;
        }
        if (!(line == m_line))
            WriteMarks();
        m_line = line;
        // Pixel c of the line is lit as the pattern at `origin` + c, or `origin` − c going back.
        const long long phase = m_pattern.Phase();
        const long long origin = step > 0 ? phase - start - 1 : phase + start - 1;
        const int first = std::max(step > 0 ? start + 1 : start - count, 0);
        const int last = std::min(step > 0 ? start + count : start - 1, LengthOf(line) - 1);
        for (int w = first / 64; first <= last && w <= last / 64; ++w) {
            const int low = std::max(first - 64 * w, 0), high = std::min(last - 64 * w, 63);
            const std::uint64_t range = (~std::uint64_t{0} << low) & (~std::uint64_t{0} >> (63 - high));
            const long long wordStart = 64LL * w;
            m_marks[static_cast<std::size_t>(w)]
                |= range & (step > 0 ? m_pattern.Forward(origin + wordStart) : m_pattern.Backward(origin - wordStart));
            m_firstWord = std::min(m_firstWord, w);
            m_lastWord = std::max(m_lastWord, w);
        }
        m_pattern.Advance(count);
    }

    void WriteMarks()
    {
        const std::ptrdiff_t step = m_line.column ? m_target.stride : 1;
        std::uint32_t* start = m_line.column ? m_target.pixels + m_line.at : m_target.pixels + m_line.at * m_target.stride;
        for (int w = m_firstWord; w <= m_lastWord; ++w) {
            std::uint64_t bits = m_marks[static_cast<std::size_t>(w)];
            m_marks[static_cast<std::size_t>(w)] = 0;
            for (; bits != 0; bits &= bits - 1)
                start[(64 * w + std::countr_zero(bits)) * step] = m_pixel;
        }
        m_firstWord = std::numeric_limits<int>::max();
        m_lastWord = -1;
    }

    const PixelTarget& m_target;
    std::uint32_t m_pixel;
    PatternPhase m_pattern;
    // The lit pixels gathered along m_line, words m_firstWord…m_lastWord.
    std::vector<std::uint64_t> m_marks;
    Line m_line;
    int m_firstWord = std::numeric_limits<int>::max(), m_lastWord = -1;
};

} // namespace

std::span<const int> DashPattern(PenStyle style)
{
    static constexpr int kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6};
    switch (style) {
    case PenStyle::Dash: return kDash;
    case PenStyle::Dot: return kDot;
    case PenStyle::DashDot: return kDashDot;
    case PenStyle::Solid: break;
    }
    return {};
}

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
    pen.Finish();
}

} // namespace analyser
