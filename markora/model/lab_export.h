#pragma once

#include "common/status.h"
#include "labfiles/lab_data.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace markora {

class CStreamPair;
class CVideoStream;

/// The lab's marker names of stream n's side: stream 1 is the left leg (L_HIP, L_KNEE,
/// L_ANKLE, L_HEEL, L_TOES), stream 2 the right (R_…).
std::vector<std::string> LabMarkerNames(int n);

/// The frame rate the lab files give stream n: its recording's rate as the container tells it,
/// 25 when it tells none.
double LabFrameRate(const CVideoStream& stream);

/// Stream n's five joints in pixels over its range, sample k being frame start + k (so two
/// locked streams share one time axis from their synchronisation point, and unlocked ones start
/// at frame 0). Joints by label when any marker of the range carries a joint label, else in the
/// aligned slot order; a missing joint stays a gap. A joint robust detection found sits on its
/// marker's sub-pixel centre, any other on its whole pixel.
labfiles::LabData StreamJointPixels(const CVideoStream& stream, int n);

/// One CSV per stream n with video, base + "n.csv": pixels, and metres for a calibrated
/// stream. The base's folder is made when missing.
common::Status ExportLabCsv(const CStreamPair& pair, const std::filesystem::path& base);

/// The joints of both sides in lab metres (stream 1's L_ markers, then stream 2's R_), sample k
/// of each side at time k / rate (the recordings' LabFrameRate); a side shorter than the other
/// ends in gaps. Refused with a message saying how to calibrate when a stream with video has no
/// calibration, and when the two streams' rates differ (one file holds one time axis).
common::Status ExportLabTrc(const CStreamPair& pair, const std::filesystem::path& file);
common::Status ExportLabC3d(const CStreamPair& pair, const std::filesystem::path& file);

/// File > Export...: the format by the extension of `path`: .trc, .c3d, or .csv (NAME.csv gives
/// NAME1.csv and NAME2.csv).
common::Status ExportLabFile(const CStreamPair& pair, const std::filesystem::path& path);

/// The lab file types in the order File > Export... offers them.
enum class LabFileType { C3d, Trc, Csv };

/// The file type an extension names (in any case), none for another.
std::optional<LabFileType> LabFileTypeOf(const std::filesystem::path& path);

/// The name a typed one becomes for `type`: its extension added unless the name ends in it
/// (in any case), so the chosen type is the one written and no file of another type is touched.
std::filesystem::path WithLabExtension(std::filesystem::path typed, LabFileType type);

/// The files an export of `type` to `path` writes: the file itself, or for CSV NAME1.csv and
/// NAME2.csv of the streams with video.
std::vector<std::filesystem::path> LabExportFiles(const CStreamPair& pair, const std::filesystem::path& path,
                                                  LabFileType type);

/// "Written: FILE, FILE" for the status line and the batch's stderr.
std::string WrittenNote(const std::vector<std::filesystem::path>& files);

/// The question before replacing `existing` (not empty): it names every file it would replace.
std::string ReplaceQuestion(const std::vector<std::filesystem::path>& existing);

} // namespace markora
