#pragma once

#include "markora/model/key_value_file.h"

#include <string>

namespace markora {

class CStreamPair;

/// Puts each stream's calibration into the sidecar's keys (calibration1 and calibration2,
/// "X1,Y1,X2,Y2,METRES"); the key of a stream without calibration is removed.
void StoreCalibrations(const CStreamPair& pair, KeyValues& values);

/// Gives the streams with video the calibrations of the sidecar's keys; a stream whose key is
/// absent keeps its own. A value that is not a calibration is the answer ("calibrationN: why"),
/// and no stream changes; empty when all were taken.
std::string LoadCalibrations(const KeyValues& values, CStreamPair& pair);

} // namespace markora
