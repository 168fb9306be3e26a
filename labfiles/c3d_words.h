#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace labfiles {

/// The processor types a C3D file is written for (the 4th byte of its parameter section): the
/// byte order of its words and the kind of its floats.
enum class C3dProcessor : std::uint8_t {
    Intel = 84,  ///< little-endian, IEEE floats
    Dec = 85,    ///< little-endian, VAX F floats
    Mips = 86,   ///< big-endian, IEEE floats
};

static_assert(std::endian::native == std::endian::little, "C3D words are decoded on a little-endian machine");

template <C3dProcessor P>
std::int16_t LoadInt16(const char* at)
{
    std::uint16_t v;
    std::memcpy(&v, at, 2);
    if constexpr (P == C3dProcessor::Mips)
        v = __builtin_bswap16(v);
    return static_cast<std::int16_t>(v);
}

namespace c3d_words_detail {

// A point's four float words at once, in the vector types GCC and Clang share.
using Words32 = std::uint32_t __attribute__((vector_size(16)));

inline Words32 DecToIeee(Words32 v)
{
    // A VAX F float is an IEEE single with its two 16-bit halves swapped and an exponent bias
    // two higher; its largest exponents are numbers, its exponent 0 is zero. Its exponents 1
    // and 2 (below 1.2e-38) fall under the single's normal range and are read as zero too.
    const Words32 r = v << 16 | v >> 16;
    return (r - (2u << 23)) & reinterpret_cast<Words32>((r >> 23 & 0xFF) > 2);
}

inline Words32 Swap32(Words32 v)
{
    return v >> 24 | (v >> 8 & 0xFF00) | (v << 8 & 0xFF0000) | v << 24;
}

} // namespace c3d_words_detail

template <C3dProcessor P>
float LoadFloat(const char* at)
{
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    if constexpr (P == C3dProcessor::Mips)
        v = __builtin_bswap32(v);
    if constexpr (P == C3dProcessor::Dec)
        v = c3d_words_detail::DecToIeee(c3d_words_detail::Words32{v, 0, 0, 0})[0];
    return std::bit_cast<float>(v);
}

/// The four float words of a point at `at` (X, Y, Z, residual) in `processor`'s type, as IEEE floats.
template <C3dProcessor P>
void LoadPointFloats(const char* at, float (&point)[4])
{
    if constexpr (P == C3dProcessor::Intel) {
        std::memcpy(point, at, 16);
    } else {
        c3d_words_detail::Words32 v;
        std::memcpy(&v, at, 16);
        v = P == C3dProcessor::Dec ? c3d_words_detail::DecToIeee(v) : c3d_words_detail::Swap32(v);
        for (int i = 0; i < 4; ++i)
            point[i] = std::bit_cast<float>(v[i]);
    }
}

/// The four integer words of a point at `at` in `processor`'s type.
template <C3dProcessor P>
void LoadPointInt16s(const char* at, std::int16_t (&point)[4])
{
    std::memcpy(point, at, 8);
    if constexpr (P == C3dProcessor::Mips)
        for (std::int16_t& w : point)
            w = static_cast<std::int16_t>(__builtin_bswap16(static_cast<std::uint16_t>(w)));
}

/// Calls `f` with the processor as a compile-time constant, so a loop over words is decoded
/// without a test per word.
template <class F>
decltype(auto) WithProcessor(C3dProcessor processor, F&& f)
{
    switch (processor) {
    case C3dProcessor::Dec:
        return f(std::integral_constant<C3dProcessor, C3dProcessor::Dec>{});
    case C3dProcessor::Mips:
        return f(std::integral_constant<C3dProcessor, C3dProcessor::Mips>{});
    default:
        return f(std::integral_constant<C3dProcessor, C3dProcessor::Intel>{});
    }
}

} // namespace labfiles
