/*
 * Parses arbitrary bytes as C3D and, if the result fits that format, formats and parses it again;
 * a changed count or gap aborts.
 */
#include "labfiles/c3d_file.h"
#include "lab_outcome.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto outcome = labfiles::ParseC3d(bytes, "fuzz.c3d");
    // `read` points into `outcome`, which must stay alive as long as it is used.
    const labfiles::LabData* read = gait::fuzz::CheckedLabData(outcome);
    if (!read)
        return 0;
    // What was read writes and reads back to as many frames, markers, gaps and foot events.
    if (!labfiles::C3dCannotHold(*read)) {
        const auto again = labfiles::ParseC3d(labfiles::FormatC3d(*read), "again.c3d");
        if (!again.value || again.value->frameCount != read->frameCount || again.value->markers.size() != read->markers.size()
            || again.value->events.size() != read->events.size())
            std::abort();
        // Compares only whether each sample is present, so a changed coordinate does not abort.
        for (std::size_t i = 0; i < read->samples.size(); ++i)
            if (again.value->samples[i].has_value() != read->samples[i].has_value())
                std::abort();
    }
    return 0;
}
