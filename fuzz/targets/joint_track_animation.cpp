#include "file_input.h"
#include "skelvio/model/animation.h"

#include <cmath>
#include <cstdlib>

// Whatever the joint positions, every step the conversion records is a finite number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    skelvio::CAnimation animation;
    animation.LoadJointTracks(gait::fuzz::WriteInput(data, size, ".skd"));
    for (const skelvio::Keyframe& keyframe : animation.keyframes) {
        for (const skelvio::KeyEntry& entry : keyframe) {
            if (!std::isfinite(entry.step))
                std::abort();
        }
    }
    return 0;
}
