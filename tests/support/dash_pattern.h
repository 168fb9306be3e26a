#pragma once

#include <cstddef>
#include <numeric>
#include <vector>

namespace analyser::test {

/// Whether pixel k (counted from a line's start) of a pen with `pattern` is lit: the pattern's
/// lengths alternate lit and unlit pixels and repeat; an empty pattern is a solid pen.
inline bool PatternLit(const std::vector<int>& pattern, int k)
{
    if (pattern.empty())
        return true;
    int at = k % std::accumulate(pattern.begin(), pattern.end(), 0);
    for (std::size_t i = 0;; ++i) {
        if (at < pattern[i])
            return i % 2 == 0;
        at -= pattern[i];
    }
}

} // namespace analyser::test
