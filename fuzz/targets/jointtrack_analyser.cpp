#include "jointtrack/analyser_reader.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto outcome = jointtrack::ParseAnalyserJointTrack({reinterpret_cast<const char*>(data), size}, "fuzz");
    // Whatever was kept must be whole frames of finite numbers.
    if (outcome.value)
        for (const auto& joint : outcome.value->joints)
            if (!std::isfinite(joint.x) || !std::isfinite(joint.y) || !std::isfinite(joint.z))
                std::abort();
    return 0;
}
