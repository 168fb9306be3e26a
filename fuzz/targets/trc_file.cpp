#include "labfiles/trc_file.h"
#include "lab_outcome.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto outcome = labfiles::ParseTrc(text, "fuzz.trc");
    const labfiles::LabData* read = gait::fuzz::CheckedLabData(outcome);
    if (!read)
        return 0;
    // Marker names with a tab or line end cannot be written back; the rest reads back whole.
    for (const std::string& name : read->markers)
        if (name.find_first_of("\t\r\n") != std::string::npos)
            return 0;
    const auto again = labfiles::ParseTrc(labfiles::FormatTrc(*read, "again.trc"), "again.trc");
    if (!again.value || again.value->frameCount != read->frameCount || again.value->markers != read->markers)
        std::abort();
    return 0;
}
