/*
 * Connects the settings' text conversion to a label file's sidecar: each function passes a
 * callback that works on the sidecar's key-value map.
 */
#include "markora/model/detection_sidecar.h"

#include "markora/model/key_value_file.h"

namespace markora {

common::Status SaveDetectionSidecar(const std::filesystem::path& labelFile, const DetectionSettings& settings)
{
    return UpdateSidecar(labelFile, [&](KeyValues& values) { StoreDetection(settings, values); });
}

common::Status LoadDetectionSidecar(const std::filesystem::path& labelFile, DetectionSettings& settings)
{
    // The callback returns LoadDetection's error text, empty on success.
    return ReadSidecar(labelFile, [&](const KeyValues& values) { return LoadDetection(values, settings); });
}

} // namespace markora
