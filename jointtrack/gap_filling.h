#pragma once

#include <cstddef>
#include <optional>

namespace jointtrack {

/// Fills the gaps of one track in place: a missing entry gets the point `between(a, b, t)` on the
/// way from the nearest present entry a before it to the nearest one b after it (t the share of
/// the way); before the first and after the last present entry the track holds that entry.
/// `at(i)` is the i-th entry, a std::optional or read like one. Returns how many entries were
/// filled: none when no entry is present, which leaves the track as it was.
template <class At, class Between>
std::size_t FillGaps(std::size_t count, At at, Between between)
{
    std::optional<std::size_t> last;
    std::size_t filled = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!at(i))
            continue;
        const auto here = *at(i);
        if (!last) {
            for (std::size_t g = 0; g < i; ++g)
                at(g) = here;
        } else {
            const auto before = *at(*last);
            const double span = double(i - *last);
            for (std::size_t g = *last + 1; g < i; ++g)
                at(g) = between(before, here, double(g - *last) / span);
        }
        filled += i - (last ? *last + 1 : 0);
        last = i;
    }
    if (last) {
        for (std::size_t g = *last + 1; g < count; ++g)
            at(g) = *at(*last);
        filled += count - *last - 1;
    }
    return filled;
}

} // namespace jointtrack
