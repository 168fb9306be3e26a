#pragma once

#include "markora/model/detection_settings.h"
#include "markora/model/frame_source.h"
#include "markora/model/joint_track_export.h"

#include "common/status.h"
#include "labfiles/calibration.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>

namespace common {
class Prompt;
}

namespace markora {

class CVideoStream;
class PairWindow;

/// The two recordings of the main window, stream 1 and stream 2, and the commands on them:
/// navigation, opening, synchronisation, the label sequence file and the joint-track export.
/// It drives the window's controls through a PairWindow and asks and tells through a Prompt,
/// so the window, the batch command line and the tests run the same code. Its recordings are
/// opened through frame sources made by `sources` (the programs: AviFrameSources).
class CStreamPair {
public:
    CStreamPair(PairWindow& window, common::Prompt& prompt, FrameSourceFactory sources);
    ~CStreamPair();
    CStreamPair(const CStreamPair&) = delete;
    CStreamPair& operator=(const CStreamPair&) = delete;

    /// Stream 1 or 2; any other number throws std::out_of_range.
    CVideoStream& Stream(int n);
    const CVideoStream& Stream(int n) const;
    /// The number of streams that have video (0, 1 or 2).
    int LoadedStreamCount() const;
    /// The window's `locked` flag: while it is set, navigation of one stream moves the other.
    bool IsLocked() const { return m_locked; }

    // Navigation of stream n, with its trackbar and redraw. Each returns 1 and does nothing
    // while stream n has no video, else 0 (also when the stream itself refused to move).
    int StepNext(int n);
    int StepPrev(int n);
    int Rewind(int n);
    int GoTo(int n, int position);
    /// One tick of stream n's playback timer: back to 0 at the end, else one frame on.
    int PlayTick(int n);
    /// Play / Pause by the text of stream n's Play button; its timer has the id n.
    int TogglePlay(int n);

    // The window's navigation commands: stream n, then the other stream while locked.
    void NextCommand(int n);
    void PrevCommand(int n);
    void ResetCommand(int n);
    void GoCommand(int n, int position);
    void PlayCommand(int n);


    /// Opens a recording into stream n, whose markers are replaced by empty lists. A file that
    /// cannot be opened or holds no video is told and leaves the stream as it was.
    common::Status OpenStream(int n, const std::filesystem::path& path);

    /// Moves each stream to the first frame after a sudden change of the picture; where none
    /// is found the stream goes back and the user is asked whether to go on. True when both
    /// streams found one.
    bool FindSamples();
    /// Ties both streams to their current frames as relative position 0 with the length they
    /// both still have, and sets the `locked` flag. With a stream without video it does
    /// nothing and the flag stays as it was.
    void Lock();
    /// Returns every stream with video to its whole file and clears the `locked` flag.
    void Unlock();

    /// kind 2: the label sequence file at `path`, every marker list of each stream with video,
    /// and then the detection settings in its sidecar.
    /// kind 1: the joint-track export (ExportJointTracks), its outcome. Files are replaced only
    /// when complete; a failure is told and returned. Without any video nothing is written and
    /// "No video loaded!" is told.
    common::Status SaveFile(const std::filesystem::path& path, int kind);
    /// The joint-track export: stream n goes to base + "n.skd", the locked range while locked,
    /// five joints per frame (WriteJointTracks, by label while ExportByLabel()). Every file that
    /// can be written is; the failures are told together.
    JointTrackExport ExportJointTracks(const std::filesystem::path& base);
    /// What the last export wrote, for the window's status line: "Joint-track files written to
    /// FOLDER" (absolute) after a joint-track export that wrote a file, or the note a lab file
    /// export leaves; empty before.
    const std::string& ExportNote() const { return m_exportNote; }
    void NoteExport(std::string note) { m_exportNote = std::move(note); }

    /// Export by label: slot k of each half is the marker labelled with joint k. Off at start.
    bool ExportByLabel() const { return m_exportByLabel; }
    void SetExportByLabel(bool on) { m_exportByLabel = on; }

    /// Reads a label sequence file into the streams that have video, skipping the blocks of the
    /// others, and then the detection settings from its sidecar when there is one; failures are
    /// told, and so is a load without any video.
    common::Status LoadSequenceFile(const std::filesystem::path& path);

    /// How Segmentation finds markers; saved beside the label file (SidecarPath) and read
    /// back with it.
    DetectionSettings& Detection() { return m_detection; }
    const DetectionSettings& Detection() const { return m_detection; }

    /// Requests a redraw of stream n's panels; n = -1 for both streams.
    void RedrawStream(int n);

    /// "Stream n, Length: L frames, Synchronized: No" (or "Yes").
    static std::string StatusCaption(int n, int length, bool synchronized);
    /// What a calibrated stream's caption adds: ", Scale: 0.002 m/px".
    static std::string ScaleCaption(const labfiles::Calibration& calibration);
    static std::string VaryingRateCaption(double average);

    /// Sets (or with none clears) stream n's calibration and shows it in its caption.
    void SetCalibration(int n, std::optional<labfiles::Calibration> calibration);

private:
    static std::size_t Index(int n);
    CVideoStream* WithVideo(int n);
    void ShowPosition(int n);
    void SetRangeAndCaption(int n, bool synchronized);
    void ShowCaption(int n);
    void Tell(const common::Status& outcome);

    PairWindow& m_window;
    common::Prompt& m_prompt;
    FrameSourceFactory m_sources;
    std::array<std::unique_ptr<CVideoStream>, 2> m_streams;
    bool m_locked = false;
    DetectionSettings m_detection;
    bool m_exportByLabel = false;
    std::string m_exportNote;
    std::array<bool, 2> m_synchronized{};  ///< what each caption says, for redrawing it
};

} // namespace markora
