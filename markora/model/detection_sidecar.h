#pragma once

#include "markora/model/detection_settings.h"

#include "common/status.h"

#include <filesystem>

namespace markora {

/// Writes the detection settings into the sidecar of label file `labelFile` (SidecarPath),
/// keeping the sidecar's other keys; a sidecar that cannot be read is replaced.
common::Status SaveDetectionSidecar(const std::filesystem::path& labelFile, const DetectionSettings& settings);

/// Reads the detection settings from the sidecar of `labelFile` into `settings`; without a
/// sidecar nothing happens. A damaged sidecar or a bad setting is a FormatError naming the
/// file, and `settings` stays as it was.
common::Status LoadDetectionSidecar(const std::filesystem::path& labelFile, DetectionSettings& settings);

} // namespace markora
