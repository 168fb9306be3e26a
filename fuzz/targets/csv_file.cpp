#include "labfiles/csv_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto outcome = labfiles::ParseCsv(text, "fuzz.csv");
    if (outcome.data.has_value() == !outcome.error.empty())
        std::abort();
    if (outcome.data && outcome.data->samples.size() != outcome.data->frameCount * outcome.data->markers.size())
        std::abort();
    return 0;
}
