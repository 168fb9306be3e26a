/*
 * Finds picture rows that may hold a pixel redder than green by looking at chroma alone. The
 * constructor scales the conversion weights down to small fixed-point numbers so that a whole test
 * fits in 16-bit arithmetic. Marking then scans each chroma row, 16 samples at a time where SSE2
 * is available, and spreads a hit over the neighbouring rows. Weights that do not fit switch the
 * test off by passing everything.
 */
#include "markora/model/candidate_rows.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace markora {
namespace {

constexpr int kSubLevels = 64; // the test's fixed point: 1/64 of a level
// Levels of red − green below zero that still count: the converters' fixed-point rounding
// (a level or two on each of red and green) and the test's own weights, rounded to 1/64.
constexpr int kSlackLevels = 8;
// |v·(V − 128)| + |u·(U − 128)| + slack must stay within 16 bits.
constexpr std::int64_t kMaxWeightSum = (32767 - kSlackLevels * kSubLevels) / 128;

std::int64_t ToSubLevels(std::int64_t weight)
{
    // Division truncates toward zero, so half a unit is added with the weight's own sign to round
    // to nearest: 1536 is 1.5 units and gives 2, −1536 gives −2.
    return (weight * kSubLevels + (weight >= 0 ? 32768 : -32768)) / 65536;
}

} // namespace

RedChromaTest::RedChromaTest(RedGreenWeights weights)
{
    const std::int64_t u = ToSubLevels(weights.u);
    const std::int64_t v = ToSubLevels(weights.v);
    // The limit works out at 251: 251 × 128 + 512 = 32640 still fits in 16 bits.
    m_passAll = std::abs(u) + std::abs(v) > kMaxWeightSum;
    if (m_passAll)
        return;
    m_u = static_cast<std::int16_t>(u);
    m_v = static_cast<std::int16_t>(v);
    m_above = static_cast<std::int16_t>(-kSlackLevels * kSubLevels);
}

bool RedChromaTest::MayBeRed(std::uint8_t u, std::uint8_t v) const
{
    // With v weight 102, u weight 0 and threshold −512, V = 123 gives −510 and passes, while V =
    // 122 gives −612 and fails. Neutral chroma gives 0 and passes.
    return m_passAll || m_v * (v - 128) + m_u * (u - 128) > m_above;
}

bool RedChromaTest::RowMayBeRed(const std::uint8_t* u, const std::uint8_t* v, int width) const
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(128);
    const __m128i wu = _mm_set1_epi16(m_u);
    const __m128i wv = _mm_set1_epi16(m_v);
    const __m128i above = _mm_set1_epi16(m_above);
    for (; x + 16 <= width; x += 16) {
        const __m128i u8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x));
        const __m128i v8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + x));
        const __m128i uLow = _mm_sub_epi16(_mm_unpacklo_epi8(u8, zero), bias);
        const __m128i uHigh = _mm_sub_epi16(_mm_unpackhi_epi8(u8, zero), bias);
        const __m128i vLow = _mm_sub_epi16(_mm_unpacklo_epi8(v8, zero), bias);
        const __m128i vHigh = _mm_sub_epi16(_mm_unpackhi_epi8(v8, zero), bias);
        // Keeping only the low 16 bits of each product loses nothing, because the constructor
        // bounded the weights.
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(vLow, wv), _mm_mullo_epi16(uLow, wu));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(vHigh, wv), _mm_mullo_epi16(uHigh, wu));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi16(low, above), _mm_cmpgt_epi16(high, above))) != 0)
            return true;
    }
#endif
    // Takes the samples left over from the blocks of 16, or the whole row without SSE2.
    for (; x < width; ++x)
        if (MayBeRed(u[x], v[x]))
            return true;
    return false;
}

void RedChromaTest::MarkRows(const ChromaPlanes& planes, int height, std::uint8_t* rows) const
{
    std::fill_n(rows, std::max(height, 0), std::uint8_t{m_passAll});
    if (m_passAll)
        return;
    for (int cy = 0; cy < planes.height; ++cy) {
        const std::uint8_t* u = planes.u + static_cast<std::ptrdiff_t>(cy) * planes.uStride;
        const std::uint8_t* v = planes.v + static_cast<std::ptrdiff_t>(cy) * planes.vStride;
        if (!RowMayBeRed(u, v, planes.width))
            continue;
        // With shiftY 1, chroma row 3 marks picture rows 4 to 9; the clamps keep the first and
        // last chroma rows inside the picture.
        const int first = std::max(0, (cy - 1) << planes.shiftY);
        const int end = std::min(height, (cy + 2) << planes.shiftY);
        if (first < end)
            std::fill(rows + first, rows + end, std::uint8_t{1});
    }
}

} // namespace markora
