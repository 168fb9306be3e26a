#pragma once

#include <cstdint>

namespace markora {

/// Red − green of a YUV → RGB conversion as a function of chroma, in 1/65536 of a level per
/// chroma step: red − green = (v·(V − 128) + u·(U − 128)) / 65536 before rounding and clipping.
/// Luma adds the same to red and green, so it drops out; clipping never makes red exceed green.
struct RedGreenWeights {
    std::int64_t u = 0;
    std::int64_t v = 0;
};

/// The chroma planes of one picture, one byte a sample, each sample covering 2^shiftY rows.
struct ChromaPlanes {
    const std::uint8_t* u = nullptr;
    int uStride = 0;
    const std::uint8_t* v = nullptr;
    int vStride = 0;
    int width = 0;  ///< samples a row
    int height = 0; ///< rows of samples
    int shiftY = 0;
};

/// A conservative test on one chroma sample: false only when no pixel converted from it (with
/// any luma, rounding of a few levels either way) can have red above green.
class RedChromaTest {
public:
    explicit RedChromaTest(RedGreenWeights weights);
    /// Weights too large for the test's arithmetic give a test that passes every sample.
    bool PassesAll() const { return m_passAll; }
    bool MayBeRed(std::uint8_t u, std::uint8_t v) const;

    /// Sets rows[y] to 1 for every picture row y < `height` that may hold a pixel whose red
    /// exceeds its green, and to 0 for the others. A sample that may be red marks the rows of
    /// its own chroma row and of the chroma rows either side, since converters that interpolate
    /// chroma mix neighbouring samples.
    void MarkRows(const ChromaPlanes& planes, int height, std::uint8_t* rows) const;

private:
    bool RowMayBeRed(const std::uint8_t* u, const std::uint8_t* v, int width) const;

    std::int16_t m_u = 0; // weights in 1/64 of a level per chroma step
    std::int16_t m_v = 0;
    std::int16_t m_above = 0; // red − green (in 1/64 level) a sample must exceed
    bool m_passAll = false;
};

} // namespace markora
