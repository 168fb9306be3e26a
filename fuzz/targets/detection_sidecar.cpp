#include "markora/model/detection_settings.h"
#include "markora/model/key_value_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    markora::KeyValues values;
    const common::Status parsed = markora::ParseKeyValues(text, "fuzz.sks.detect", values);
    if (!parsed) {
        // A refused file leaves nothing behind and says why.
        if (!values.empty() || parsed.detail.empty())
            std::abort();
        return 0;
    }
    markora::DetectionSettings settings;
    const std::string fault = markora::LoadDetection(values, settings);
    if (!fault.empty() && settings != markora::DetectionSettings{})
        std::abort();
    // What was taken stores and loads back to the same settings, the other keys kept.
    markora::KeyValues again = values;
    markora::StoreDetection(settings, again);
    markora::KeyValues reparsed;
    markora::DetectionSettings reloaded;
    if (!fault.empty())
        return 0;
    if (!markora::ParseKeyValues(markora::FormatKeyValues(again), "again", reparsed) || reparsed != again
        || !markora::LoadDetection(reparsed, reloaded).empty() || reloaded != settings)
        std::abort();
    return 0;
}
