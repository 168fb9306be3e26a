#pragma once

#include "common/status.h"

#include <filesystem>
#include <vector>

namespace common {
class Prompt;
}

namespace markora {

class CStreamPair;

/// The joint-track file of stream n for an export base: base + "n.skd".
std::filesystem::path JointTrackPath(const std::filesystem::path& base, int n);

/// How an export ended: Ok, or the first failure's message with every file that was not written
/// and why in its detail; which files were written and which were not.
struct JointTrackExport {
    common::Status outcome;
    std::vector<std::filesystem::path> written;
    std::vector<std::filesystem::path> notWritten;
};

/// Writes one joint-track file per stream with video: the stream's range of marker lists
/// (absolute frames start … start + L, so two locked streams begin on their common frame and
/// have the same length), headed by the recording's rounded frame rate (25 when unknown).
/// With stream 2 alone its track also goes to the file of stream 1, the one a reader told to
/// load one file takes. The base's folder is made when missing.
///
/// Every frame record holds five joints per half: AlignJoints (by label when `byLabel` or when
/// Track labelled the stream, so the file carries the tracked joints) with
/// gaps filled, so a frame of exactly five markers is written as its list. Before anything is
/// written, the frames that needed repair are told once through `prompt.Inform`. A stream
/// without any marker, or with a joint that no frame has, is not written and its file stays
/// as it was; a file that cannot be written does not keep the others from being written.
JointTrackExport WriteJointTracks(const CStreamPair& pair, const std::filesystem::path& base, bool byLabel,
                                  common::Prompt& prompt);

} // namespace markora
