#include "markora/model/red_blob_finder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace markora {
namespace {

// How well a streak fills its ellipse of equal moments. A stadium of any length fills 0.9 or
// more of it; a blurred marker's streak is fainter than the marker, so at the threshold only
// its ragged core remains, which fills half of it. It counts as round as it fills that share.
constexpr double kStreakFill = 0.45;
// Less elongated than this, a blob is judged by its roundness alone: a disc cut by the
// picture's edge or the region's is that elongated and filled too, and is no marker.
constexpr double kStreakAspect = 0.5;
constexpr double kMostSkew = 0.3;
// A streak is as wide as a marker: specks a few pixels across are noise, whatever their shape.
constexpr double kLeastStreakWidth = 4;

// The first column from x on (or `end`) whose pixel may reach the threshold: most of a frame
// is far from it, so the scan passes four pixels at a time where none does.
int SkipBelow(const std::uint8_t* row, int x, int end, int threshold)
{
#if defined(__SSE2__)
    const __m128i redByte = _mm_set1_epi32(0x00FF0000);
    const __m128i below = _mm_set1_epi32((threshold - 1) << 16);
    for (; x + 4 <= end; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + static_cast<std::ptrdiff_t>(x) * 4));
        // Byte 2 of each lane: red − max(green, blue), saturated at 0, then less threshold − 1.
        const __m128i other = _mm_max_epu8(_mm_slli_epi32(p, 8), _mm_slli_epi32(p, 16));
        const __m128i excess = _mm_and_si128(_mm_subs_epu8(p, other), redByte);
        const __m128i over = _mm_subs_epu8(excess, below);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(over, _mm_setzero_si128())) != 0xFFFF)
            break;
    }
#else
    (void)row;
    (void)end;
    (void)threshold;
#endif
    return x;
}

} // namespace

// Whether the pixels lie alike on both sides of each axis of their ellipse (little skew): a
// streak does, a disc cut by an edge or a crescent does not.
bool RedBlobFinder::Symmetric(const Moments& s, double mx, double my, double cxx, double cyy, double cxy)
{
    const double exx = s.sxx / s.n, eyy = s.syy / s.n, exy = s.sxy / s.n;
    const double x3 = s.sxxx / s.n - 3 * mx * exx + 2 * mx * mx * mx;
    const double x2y = s.sxxy / s.n - 2 * mx * exy - my * exx + 2 * mx * mx * my;
    const double xy2 = s.sxyy / s.n - 2 * my * exy - mx * eyy + 2 * mx * my * my;
    const double y3 = s.syyy / s.n - 3 * my * eyy + 2 * my * my * my;
    const double angle = 0.5 * std::atan2(2 * cxy, cxx - cyy);
    for (const double a : {angle, angle + std::numbers::pi / 2}) {
        const double u = std::cos(a), v = std::sin(a);
        const double variance = u * u * cxx + 2 * u * v * cxy + v * v * cyy;
        const double third = u * u * u * x3 + 3 * u * u * v * x2y + 3 * u * v * v * xy2 + v * v * v * y3;
        if (variance <= 0 || std::abs(third) > kMostSkew * variance * std::sqrt(variance))
            return false;
    }
    return true;
}

RedBlobFinder::RedBlobFinder(const BlobRule& rule) : m_rule(rule)
{
    if (rule.threshold < 1 || rule.threshold > 255)
        throw std::invalid_argument("red excess threshold outside 1 … 255");
}

int RedBlobFinder::Root(int c)
{
    while (m_parent[static_cast<std::size_t>(c)] != c) {
        auto& p = m_parent[static_cast<std::size_t>(c)];
        p = m_parent[static_cast<std::size_t>(p)];
        c = p;
    }
    return c;
}

void RedBlobFinder::Join(int a, int b)
{
    a = Root(a);
    b = Root(b);
    if (a != b)
        m_parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
}

void RedBlobFinder::AddRows(const BgraView& picture, int first, int end)
{
    if (first < m_nextRow)
        throw std::invalid_argument("rows must be added from the top down");
    PixelRect area{0, 0, picture.width, picture.height};
    if (m_rule.roi) {
        const PixelRect& r = *m_rule.roi;
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        area = {x0, y0, std::min(picture.width, r.x + r.width) - x0, std::min(picture.height, r.y + r.height) - y0};
    }
    first = std::max(first, area.y);
    end = std::min(end, area.y + area.height);
    const int x0 = area.x, x1 = area.x + area.width;
    for (int y = first; y < end; ++y) {
        m_nextRow = y + 1;
        const std::uint8_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
        // Runs of the row above, to join with; none when it has none.
        const std::size_t rowStart = m_runs.size();
        std::size_t cursor = m_lastY == y - 1 ? m_previousRow : rowStart;
        const std::size_t aboveEnd = rowStart;
        for (int x = x0; x < x1;) {
            x = SkipBelow(row, x, x1, m_rule.threshold);
            if (x >= x1)
                break;
            if (RedExcess(row + static_cast<std::ptrdiff_t>(x) * 4) < m_rule.threshold) {
                ++x;
                continue;
            }
            const int runStart = x;
            Moments m;
            for (; x < x1; ++x) {
                const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
                const int e = RedExcess(p);
                if (e < m_rule.threshold)
                    break;
                m.w += e;
                m.wx += e * static_cast<double>(x);
                m.wy += e * static_cast<double>(y);
                m.n += 1;
                m.sx += x;
                m.sy += y;
                m.sxx += static_cast<double>(x) * x;
                m.syy += static_cast<double>(y) * y;
                m.sxy += static_cast<double>(x) * y;
                m.sxxx += static_cast<double>(x) * x * x;
                m.sxxy += static_cast<double>(x) * x * y;
                m.sxyy += static_cast<double>(x) * y * y;
                m.syyy += static_cast<double>(y) * y * y;
                m.peak = std::max<int>(m.peak, p[2]);
            }
            const int id = static_cast<int>(m_runs.size());
            m_runs.push_back({runStart, x, y, id});
            m_parent.push_back(id);
            m_moments.push_back(m);
            // Touching runs of the row above, diagonals included.
            while (cursor < aboveEnd && m_runs[cursor].x1 < runStart)
                ++cursor;
            for (std::size_t k = cursor; k < aboveEnd && m_runs[k].x0 <= x; ++k)
                Join(id, m_runs[k].component);
        }
        if (m_runs.size() > rowStart) {
            m_previousRow = rowStart;
            m_lastY = y;
        }
    }
}

std::vector<RedBlob> RedBlobFinder::Finish()
{
    std::vector<int> blobOf(m_runs.size(), -1);
    std::vector<Moments> sums;
    std::vector<RedBlob> blobs;
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        const auto root = static_cast<std::size_t>(Root(static_cast<int>(i)));
        if (blobOf[root] < 0) {
            blobOf[root] = static_cast<int>(sums.size());
            sums.emplace_back();
            blobs.push_back({.firstX = m_runs[i].x0, .firstY = m_runs[i].y});
        }
        Moments& s = sums[static_cast<std::size_t>(blobOf[root])];
        const Moments& m = m_moments[i];
        s.w += m.w, s.wx += m.wx, s.wy += m.wy, s.n += m.n, s.sx += m.sx, s.sy += m.sy;
        s.sxx += m.sxx, s.syy += m.syy, s.sxy += m.sxy;
        s.sxxx += m.sxxx, s.sxxy += m.sxxy, s.sxyy += m.sxyy, s.syyy += m.syyy;
        s.peak = std::max(s.peak, m.peak);
    }
    std::vector<RedBlob> kept;
    for (std::size_t b = 0; b < blobs.size(); ++b) {
        const Moments& s = sums[b];
        RedBlob blob = blobs[b];
        blob.area = static_cast<int>(s.n);
        blob.x = s.wx / s.w;
        blob.y = s.wy / s.w;
        blob.peak = s.peak;
        // Second moments of the pixels as unit squares (each adds 1/12 per axis).
        const double mx = s.sx / s.n, my = s.sy / s.n;
        const double cxx = s.sxx / s.n - mx * mx + 1.0 / 12, cyy = s.syy / s.n - my * my + 1.0 / 12;
        const double cxy = s.sxy / s.n - mx * my;
        const double half = (cxx + cyy) / 2, spread = std::sqrt((cxx - cyy) * (cxx - cyy) / 4 + cxy * cxy);
        const double major = half + spread, minor = std::max(half - spread, 0.0);
        const double ellipseArea = 4 * std::numbers::pi * std::sqrt(major * minor);
        const double fill = std::min(1.0, s.n / ellipseArea);
        const double aspect = std::sqrt(minor / major);
        // A stadium (a disc drawn along a line) fills its ellipse of equal moments less than a
        // disc does; filled that well it is a streak, not a ragged or hollow shape.
        const bool streak = aspect < kStreakAspect && aspect * kMostStreak >= 1 && fill >= kStreakFill
            && 4 * std::sqrt(minor) >= kLeastStreakWidth && Symmetric(s, mx, my, cxx - 1.0 / 12, cyy - 1.0 / 12, cxy);
        blob.roundness = streak ? std::min(1.0, fill / kStreakFill) : aspect * fill;
        const bool ignored = std::any_of(m_rule.ignore.begin(), m_rule.ignore.end(),
                                         [&](const PixelRect& r) { return r.Holds(blob.x, blob.y); });
        if (blob.area >= m_rule.minArea && blob.area <= m_rule.maxArea && blob.roundness >= m_rule.minRoundness && !ignored)
            kept.push_back(blob);
    }
    m_runs.clear();
    m_parent.clear();
    m_moments.clear();
    m_nextRow = 0;
    m_lastY = -2;
    m_previousRow = 0;
    return kept;
}

std::vector<RedBlob> RedBlobFinder::Find(const BgraView& picture, const BlobRule& rule)
{
    RedBlobFinder finder(rule);
    finder.AddRows(picture, 0, picture.height);
    return finder.Finish();
}

} // namespace markora
