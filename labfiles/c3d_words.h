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

template <C3dProcessor P>
float LoadFloat(const char* at)
{
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    if constexpr (P == C3dProcessor::Mips)
        v = __builtin_bswap32(v);
    if constexpr (P == C3dProcessor::Dec) {
        // A VAX F float is an IEEE single with its two 16-bit halves swapped and an exponent
        // bias two higher; its largest exponent is a number, not an infinity.
        v = std::rotl(v, 16);
        const std::uint32_t exponent = (v >> 23) & 0xFF;
        if (exponent > 2)
            return std::bit_cast<float>(v - (2u << 23));
        return exponent == 0 ? 0.0f : std::bit_cast<float>(v) * 0.25f;
    }
    return std::bit_cast<float>(v);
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
