#include "markora/model/segmentation.h"

#include <array>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace markora {
namespace {

struct RowCandidate {
    int x;
    int blob;
};

// An earlier candidate nearer than 5 pixels lies at most 4 rows up. kReach[dy] is the largest
// column offset with dx² + dy² < 25 (on the own row only the left side is earlier).
constexpr std::array<int, 5> kReach = {4, 4, 4, 3, 2};
constexpr int kRows = 5;

// The first column from x on (or `width`) that may hold a candidate: a frame of a recording has
// few, so the scan skips four pixels at a time where none of them has red above green.
int SkipBackground(const std::uint8_t* row, int x, int width)
{
#if defined(__SSE2__)
    const __m128i redByte = _mm_set1_epi32(0x00FF0000);
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
        // Byte 2 of each lane becomes red − green saturated at 0, i.e. non-zero when red > green.
        const __m128i excess = _mm_and_si128(_mm_subs_epu8(pixels, _mm_slli_epi32(pixels, 8)), redByte);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(excess, _mm_setzero_si128())) != 0xFFFF)
            break;
    }
#else
    (void)row;
    (void)width;
#endif
    return x;
}

} // namespace

void SegmentPixels(const std::uint8_t* pixels, int width, int height, CMarkerList& list, const std::uint8_t* rows)
{
    list.clear();
    if (width < 1 || height < 3)
        return;

    // Candidates of the last five rows, in column order; slot y % 5 holds row y. The first
    // qualifying earlier candidate is the leftmost one of the topmost row that has any, and
    // since columns only grow along a row, one forward cursor per row above finds it.
    std::array<std::vector<RowCandidate>, kRows> ringRows;
    for (auto& row : ringRows)
        row.reserve(static_cast<std::size_t>(width));

    for (int y = 1; y < height - 1; ++y) {
        auto& current = ringRows[y % kRows];
        current.clear();
        if (rows && !rows[y])
            continue;
        std::array<const std::vector<RowCandidate>*, kRows> above{};
        for (int dy = 1; dy < kRows && y - dy >= 1; ++dy)
            above[dy] = &ringRows[(y - dy) % kRows];
        std::array<std::size_t, kRows> cursor{};
        std::size_t leftCursor = 0;
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * 4;
        for (int x = y == 1 ? 1 : 0; x < width; ++x) {
            if (x % 4 == 0)
                x = SkipBackground(row, x, width);
            if (x >= width)
                break;
            const std::uint8_t red = row[x * 4 + 2];
            if (red <= row[x * 4 + 1])
                continue;

            int blob = -1;
            for (int dy = kRows - 1; dy >= 1 && blob < 0; --dy) {
                if (!above[dy])
                    continue;
                const std::vector<RowCandidate>& earlier = *above[dy];
                std::size_t& c = cursor[dy];
                while (c < earlier.size() && earlier[c].x < x - kReach[dy])
                    ++c;
                if (c < earlier.size() && earlier[c].x <= x + kReach[dy])
                    blob = earlier[c].blob;
            }
            if (blob < 0) {
                while (leftCursor < current.size() && current[leftCursor].x < x - kReach[0])
                    ++leftCursor;
                if (leftCursor < current.size())
                    blob = current[leftCursor].blob;
            }
            if (blob < 0) {
                blob = static_cast<int>(list.size());
                list.push_back({.x = 0, .y = 0, .selected = false, .label = NOT_ASSIGNED, .peak = 0});
            }
            current.push_back({x, blob});

            CMarker& marker = list[static_cast<std::size_t>(blob)];
            if (red > marker.peak) {
                marker.x = x;
                marker.y = y;
                marker.peak = red;
                marker.label = NOT_ASSIGNED;
            }
        }
    }
}

} // namespace markora
