#include "markora/model/label_sequence_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using markora::CMarkerList;
    std::vector<CMarkerList> first(6), second(3);
    first[2].push_back({.x = 1, .y = 2});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto outcome = markora::ReadSequence(text, "fuzz.sks", {&first, &second});
    // Lists are replaced, never added or dropped; a failure always carries its message.
    if (first.size() != 6 || second.size() != 3 || outcome.message.empty() != static_cast<bool>(outcome))
        std::abort();
    // What was loaded writes back and reads again to the same lists.
    std::vector<CMarkerList> again1(6), again2(3);
    if (!markora::ReadSequence(markora::WriteSequence({&first, &second}), "again.sks", {&again1, &again2}) ||
        again1 != first || again2 != second)
        std::abort();
    return 0;
}
