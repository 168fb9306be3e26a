#pragma once

#include "markora/core/file_outcome.h"

#include <filesystem>

namespace markora {

class CStreamPair;

/// The joint-track file of stream n for an export base: base + "n.skd".
std::filesystem::path JointTrackPath(const std::filesystem::path& base, int n);

/// Writes one joint-track file per stream with video: the stream's range of marker lists
/// (absolute frames start … start + L, so two locked streams begin on their common frame and
/// have the same length). With stream 2 alone its track also goes to the file of stream 1,
/// the one a reader told to load one file takes. The base's folder is made when missing; the
/// first file that cannot be written ends the export with CannotWrite.
FileOutcome ExportJointTracks(const CStreamPair& pair, const std::filesystem::path& base);

} // namespace markora
