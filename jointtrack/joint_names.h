#pragma once

#include <string_view>

namespace jointtrack {

/// The joint of slot 0 … 4 of a leg's half of a joint-track frame, as messages name it:
/// "hip", "knee", "ankle", "heel", "toes"; empty outside 0 … 4.
constexpr std::string_view JointName(int joint)
{
    constexpr std::string_view names[] = {"hip", "knee", "ankle", "heel", "toes"};
    return joint >= 0 && joint < static_cast<int>(std::size(names)) ? names[joint] : std::string_view{};
}

} // namespace jointtrack
