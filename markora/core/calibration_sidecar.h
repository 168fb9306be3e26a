#pragma once

#include "markora/core/file_outcome.h"

#include <filesystem>

namespace markora {

class CStreamPair;

/// Puts each stream's calibration into the sidecar of label file `labelFile` (keys
/// calibration1 and calibration2, "X1,Y1,X2,Y2,METRES"), keeping the sidecar's other keys; the
/// key of a stream without calibration is removed.
FileOutcome SaveCalibrationSidecar(const std::filesystem::path& labelFile, const CStreamPair& pair);

/// Gives the streams with video the calibrations of the sidecar of `labelFile`; a stream whose
/// key is absent keeps its own. A value that is not a calibration is a FormatError naming the
/// file and the key, and no stream changes.
FileOutcome LoadCalibrationSidecar(const std::filesystem::path& labelFile, CStreamPair& pair);

} // namespace markora
