/*
 * Saves and restores detection settings in a label file's sidecar. Saving reads the existing
 * entries, stores the settings over them and writes the whole map back. Loading treats an absent
 * sidecar as success and leaves `settings` as passed in.
 */
#include "markora/core/detection_sidecar.h"

#include "markora/core/key_value_file.h"
#include "markora/core/messages.h"

#include <system_error>

namespace markora {

FileOutcome SaveDetectionSidecar(const std::filesystem::path& labelFile, const DetectionSettings& settings)
{
    const std::filesystem::path path = SidecarPath(labelFile);
    KeyValues values;
    if (std::error_code ec; std::filesystem::exists(path, ec))
        ReadKeyValueFile(path, values);
    StoreDetection(settings, values);
    return WriteKeyValueFile(path, values);
}

FileOutcome LoadDetectionSidecar(const std::filesystem::path& labelFile, DetectionSettings& settings)
{
    const std::filesystem::path path = SidecarPath(labelFile);
    if (std::error_code ec; !std::filesystem::exists(path, ec))
        return {};
    KeyValues values;
    if (const FileOutcome read = ReadKeyValueFile(path, values); !read)
        return read;
    // LoadDetection reports success as an empty text; any other text becomes the FormatError's
    // detail after the path.
    if (const std::string fault = LoadDetection(values, settings); !fault.empty())
        return {FileOutcome::Code::FormatError, kFileFormatError, path.string() + ": " + fault};
    return {};
}

} // namespace markora
