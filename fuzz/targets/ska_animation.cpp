/*
 * Loads the input through a file into an animation created anew for each run.
 */
#include "file_input.h"
#include "skelvio/model/animation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    skelvio::CAnimation animation;
    animation.Load(gait::fuzz::WriteInput(data, size, ".ska"));
    return 0;
}
