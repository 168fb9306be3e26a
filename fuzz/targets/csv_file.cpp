/*
 * Parses arbitrary bytes as CSV and aborts when the outcome breaks CheckedLabData's rules.
 */
#include "labfiles/csv_file.h"
#include "lab_outcome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto outcome = labfiles::ParseCsv(text, "fuzz.csv");
    gait::fuzz::CheckedLabData(outcome);
    return 0;
}
