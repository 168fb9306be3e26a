#pragma once

#include <cstdint>

namespace markora {

/// COM-style result of the frame source: 0 is success, failures have the high bit set.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT AVIERR_NOCOMPRESSOR = static_cast<HRESULT>(0x80044071u);
inline constexpr HRESULT AVIERR_FILEREAD = static_cast<HRESULT>(0x8004406Du);

} // namespace markora
