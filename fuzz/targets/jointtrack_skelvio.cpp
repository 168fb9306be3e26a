/*
 * Parses the bytes straight from memory and ignores the outcome, refusals included.
 */
#include "jointtrack/skelvio_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    jointtrack::ParseSkelvioJointTrack({reinterpret_cast<const char*>(data), size}, "fuzz");
    return 0;
}
