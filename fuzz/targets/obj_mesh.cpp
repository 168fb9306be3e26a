/*
 * Writes the input to a file first, because LoadObj takes a path.
 */
#include "file_input.h"
#include "skelvio/model/mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    skelvio::CMesh mesh;
    mesh.LoadObj(gait::fuzz::WriteInput(data, size, ".obj"));
    return 0;
}
