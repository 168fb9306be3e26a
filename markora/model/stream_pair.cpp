/*
 * Runs the commands on two recordings and keeps the window's controls in step with them. A
 * navigation command moves its stream through a function that returns 1 without video, then
 * repeats the move on the other stream while m_locked is set. Opening, locking and unlocking first
 * change the stream's window of frames and then refresh trackbar and caption from it, so that
 * order matters. Loading and saving handle the marker lists first and the sidecar settings after
 * them. Failures are collected in a Status, which Tell shows and the caller also gets back.
 */
#include "markora/model/stream_pair.h"

#include "markora/model/calibration_sidecar.h"
#include "markora/model/detection_settings.h"
#include "markora/model/frame_image.h"
#include "markora/model/joint_track_export.h"
#include "markora/model/label_sequence_file.h"
#include "markora/model/messages.h"
#include "markora/model/pair_window.h"
#include "common/prompt.h"
#include "markora/model/video_stream.h"

#include "common/file_io.h"

#include <cstdio>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace markora {

namespace {

constexpr int kPanelCount = 4;
// 25 ticks a second, whatever the recording's own rate.
constexpr int kPlayPeriodMs = 40;

int Other(int n)
{
    return n == 1 ? 2 : 1;
}

/// Decodes from the first frame on until one gives a picture.
bool HasPicture(CFrameSource& source)
{
    CFrameImage image;
    for (int f = 0; f < source.GetFrameCount(); ++f) {
        const HRESULT result = source.DecodePixels(f, image);
        if (result == S_OK)
            return true;
        // Without a decoder the later frames fail as well, so the search ends here; after any
        // other error the next frame is tried.
        if (result == AVIERR_NOCOMPRESSOR)
            return false;
    }
    return false;
}

} // namespace

CStreamPair::CStreamPair(PairWindow& window, common::Prompt& prompt, FrameSourceFactory sources)
    : m_window(window), m_prompt(prompt), m_sources(std::move(sources))
{
    // Tests the member, since the parameter has been moved from by now.
    if (!m_sources)
        throw std::invalid_argument("a stream pair needs a frame source factory");
    for (int n = 1; n <= 2; ++n) {
        auto& stream = m_streams[Index(n)];
        stream = std::make_unique<CVideoStream>(kPanelCount);
        stream->SetControlIds(ControlIdsOf(n));
    }
}

// Defined here because the header only declares CVideoStream, and unique_ptr needs the complete
// type to delete it.
CStreamPair::~CStreamPair() = default;

CVideoStream& CStreamPair::Stream(int n)
{
    return *m_streams[Index(n)];
}

const CVideoStream& CStreamPair::Stream(int n) const
{
    return *m_streams[Index(n)];
}

std::size_t CStreamPair::Index(int n)
{
    if (n != 1 && n != 2)
        throw std::out_of_range("stream number " + std::to_string(n));
    return static_cast<std::size_t>(n - 1);
}

int CStreamPair::LoadedStreamCount() const
{
    return static_cast<int>(Stream(1).HasVideo()) + static_cast<int>(Stream(2).HasVideo());
}

// The gate of the navigation functions: null stands for a stream without video.
CVideoStream* CStreamPair::WithVideo(int n)
{
    CVideoStream& stream = Stream(n);
    return stream.HasVideo() ? &stream : nullptr;
}

void CStreamPair::ShowPosition(int n)
{
    const CVideoStream& stream = Stream(n);
    // The position is read back from the stream, not taken from the request, so the trackbar stays
    // right when the stream refused to move.
    m_window.SetTrackbarPosition(stream.trackbarId(), stream.RelativePosition());
    RedrawStream(n);
}

int CStreamPair::StepNext(int n)
{
    CVideoStream* stream = WithVideo(n);
    if (!stream)
        return 1;
    stream->Next();
    ShowPosition(n);
    return 0;
}

int CStreamPair::StepPrev(int n)
{
    CVideoStream* stream = WithVideo(n);
    if (!stream)
        return 1;
    stream->Prev();
    ShowPosition(n);
    return 0;
}

int CStreamPair::Rewind(int n)
{
    return GoTo(n, 0);
}

int CStreamPair::GoTo(int n, int position)
{
    CVideoStream* stream = WithVideo(n);
    if (!stream)
        return 1;
    stream->GoTo(position);
    ShowPosition(n);
    return 0;
}

int CStreamPair::PlayTick(int n)
{
    CVideoStream* stream = WithVideo(n);
    if (!stream)
        return 1;
    if (stream->IsAtEnd())
        Rewind(n);
    else
        StepNext(n);
    RedrawStream(n);
    return 0;
}

int CStreamPair::TogglePlay(int n)
{
    CVideoStream* stream = WithVideo(n);
    if (!stream)
        return 1;
    // The button's text is the only record of whether the stream plays, so text and timer must
    // change together. A different wording set elsewhere would count as playing.
    if (m_window.ControlText(stream->playButtonId()) == kPlayText) {
        m_window.StartTimer(n, kPlayPeriodMs);
        m_window.SetControlText(stream->playButtonId(), kPauseText);
    } else {
        m_window.SetControlText(stream->playButtonId(), kPlayText);
        m_window.StopTimer(n);
    }
    return 0;
}

void CStreamPair::NextCommand(int n)
{
    StepNext(n);
    if (m_locked)
        StepNext(Other(n));
}

void CStreamPair::PrevCommand(int n)
{
    StepPrev(n);
    if (m_locked)
        StepPrev(Other(n));
}

void CStreamPair::ResetCommand(int n)
{
    Rewind(n);
    if (m_locked)
        Rewind(Other(n));
}

void CStreamPair::GoCommand(int n, int position)
{
    GoTo(n, position);
    // Both streams get the same number because positions are relative: Lock has made the frames
    // that belong together position 0 in each.
    if (m_locked)
        GoTo(Other(n), position);
}

void CStreamPair::PlayCommand(int n)
{
    TogglePlay(n);
    if (m_locked)
        TogglePlay(Other(n));
}

void CStreamPair::SetRangeAndCaption(int n, bool synchronized)
{
    const CVideoStream& stream = Stream(n);
    m_window.SetTrackbarRange(stream.trackbarId(), 0, stream.length() - 4);
    m_window.SetTrackbarPosition(stream.trackbarId(), stream.RelativePosition());
    // Remembered so that ShowCaption can rebuild the whole caption later, when only the
    // calibration has changed.
    m_synchronized[Index(n)] = synchronized;
    ShowCaption(n);
}

void CStreamPair::ShowCaption(int n)
{
    const CVideoStream& stream = Stream(n);
    std::string caption = StatusCaption(n, stream.length(), m_synchronized[Index(n)]);
    if (const auto& calibration = stream.calibration())
        caption += ScaleCaption(*calibration);
    if (const CFrameSource* source = stream.source(); source && source->RateVaries())
        caption += VaryingRateCaption(source->FramesPerSecond());
    m_window.SetControlText(stream.captionId(), caption);
}

void CStreamPair::SetCalibration(int n, std::optional<labfiles::Calibration> calibration)
{
    Stream(n).SetCalibration(std::move(calibration));
    // The calibration is stored either way, but a stream without video keeps its caption, which
    // would otherwise state a length.
    if (Stream(n).HasVideo())
        ShowCaption(n);
}

std::string CStreamPair::VaryingRateCaption(double average)
{
    char text[64];
    // Three significant digits: 29.97 shows as 30.
    std::snprintf(text, sizeof text, ", Frame rate varies (%.3g fps on average)", average);
    return text;
}

std::string CStreamPair::ScaleCaption(const labfiles::Calibration& calibration)
{
    char text[64];
    std::snprintf(text, sizeof text, ", Scale: %.6g m/px", calibration.MetresPerPixel());
    return text;
}

common::Status CStreamPair::OpenStream(int n, const std::filesystem::path& path)
{
    CVideoStream& stream = Stream(n);
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    std::unique_ptr<CFrameSource> source = m_sources();
    // The new source stays local until every check has passed, so a failed open leaves the
    // stream's present recording attached. A null source counts as not opened, which also keeps
    // the HasPicture call below from dereferencing it. The file is reported as missing only when
    // the existence check itself gave no error.
    const bool opened = source && source->Open(path.string()) == S_OK;
    // A frame that does not decode, the first one included, shows as any failed decode does;
    // only a recording without a single picture is refused.
    const char* fault = !opened && !exists && !ec ? "the file does not exist"
                        : !opened               ? "no video stream can be read from the file"
                        : !HasPicture(*source)  ? "none of its frames can be decoded"
                                                : nullptr;
    if (fault) {
        // What the source did find helps to explain the refusal; it is left out when there is no
        // source or nothing to name.
        const std::string found = source ? source->StreamsFound() : std::string();
        common::Status outcome{common::StatusCode::CannotOpen, kCannotOpenVideo,
                               path.string() + ": " + fault + (found.empty() ? "" : " (it holds " + found + ")")};
        Tell(outcome);
        return outcome;
    }
    stream.Attach(std::move(source));
    // Must follow Attach, as the position belongs to the new recording.
    stream.GoTo(0);
    // After the move, so the trackbar shows where the new window stands.
    SetRangeAndCaption(n, false);
    RedrawStream(-1);
    return {};
}

bool CStreamPair::FindSamples()
{
    if (!Stream(1).HasVideo() || !Stream(2).HasVideo())
        return false;
    // Taken before any search, because FindSyncPoint moves the stream.
    const int remembered[2] = {Stream(1).RelativePosition(), Stream(2).RelativePosition()};
    bool allFound = true;
    for (int n = 1; n <= 2; ++n) {
        CVideoStream& stream = Stream(n);
        // A result of 0 means found. Only the trackbar is set here; the redraw for both streams
        // follows after the loop.
        if (stream.FindSyncPoint(0) == 0) {
            m_window.SetTrackbarPosition(stream.trackbarId(), stream.RelativePosition());
            continue;
        }
        allFound = false;
        GoTo(n, remembered[n - 1]);
        // Answering no to stream 1 ends the search before stream 2 is touched; the result is false
        // whatever the answer.
        if (!m_prompt.Ask(kCaption, "Stream " + std::to_string(n) + ": No synchronization point found!\nContinue?"))
            break;
    }
    RedrawStream(-1);
    return allFound;
}

void CStreamPair::Lock()
{
    CVideoStream& s1 = Stream(1);
    CVideoStream& s2 = Stream(2);
    if (!s1.HasVideo() || !s2.HasVideo())
        return;
    // With 300 frames at position 40 and 280 at position 50, 260 and 230 remain, so both streams
    // get 230. It has to be computed before the loop, since LockTo changes the lengths and
    // positions it is made of.
    const int shared = std::min(s1.length() - s1.RelativePosition(), s2.length() - s2.RelativePosition());
    for (int n = 1; n <= 2; ++n) {
        Stream(n).LockTo(shared);
        SetRangeAndCaption(n, true);
    }
    RedrawStream(-1);
    m_locked = true;
}

void CStreamPair::Unlock()
{
    for (int n = 1; n <= 2; ++n) {
        // A stream without video is passed over, but the flag below is cleared in any case.
        if (CVideoStream* stream = WithVideo(n)) {
            stream->Unlock();
            SetRangeAndCaption(n, false);
        }
    }
    RedrawStream(-1);
    m_locked = false;
}

common::Status CStreamPair::SaveFile(const std::filesystem::path& path, int kind)
{
    common::Status outcome;
    // An unknown kind is a caller's error and throws before anything is written or told.
    if (kind != 1 && kind != 2)
        throw std::invalid_argument("file kind " + std::to_string(kind));
    if (LoadedStreamCount() == 0) {
        // Nothing to save: an existing file is not replaced by an empty one.
        outcome = {common::StatusCode::NoVideo, kNoVideoLoaded, path.string() + ": left as it was"};
    } else if (kind == 2) {
        const ConstStreamLists lists{Stream(1).HasVideo() ? &Stream(1).markerLists() : nullptr,
                                     Stream(2).HasVideo() ? &Stream(2).markerLists() : nullptr};
        // The label file goes first and the sidecar is updated only once it is written, so
        // settings are not stored for labels that failed to save. If the sidecar then fails, that
        // is the outcome, though the new label file is already in place.
        const auto status = common::WriteFileAtomically(path, WriteSequence(lists));
        if (!status.ok())
            outcome = {common::StatusCode::CannotWrite, kCannotWriteFile, status.message};
        else
            outcome = UpdateSidecar(path, [this](KeyValues& values) {
                StoreDetection(m_detection, values);
                StoreCalibrations(*this, values);
            });
    } else {
        // Returns at once because ExportJointTracks redraws and tells by itself; going on would
        // tell a failure twice.
        return ExportJointTracks(path).outcome;
    }
    RedrawStream(-1);
    Tell(outcome);
    return outcome;
}

JointTrackExport CStreamPair::ExportJointTracks(const std::filesystem::path& base)
{
    JointTrackExport result;
    if (LoadedStreamCount() == 0)
        result.outcome = {common::StatusCode::NoVideo, kNoVideoLoaded, base.string() + ": nothing written"};
    else
        result = WriteJointTracks(*this, base, m_exportByLabel, m_prompt);
    // Depends on the files written, not on the outcome: a partly failed export still leaves a
    // note, and one that wrote nothing keeps the earlier note.
    if (!result.written.empty()) {
        std::error_code ec;
        // A relative base is resolved against the current directory: out/walk under /data gives
        // /data/out.
        const std::filesystem::path folder = std::filesystem::absolute(base, ec).parent_path();
        m_exportNote = "Joint-track files written to " + folder.string();
    }
    RedrawStream(-1);
    Tell(result.outcome);
    return result;
}

common::Status CStreamPair::LoadSequenceFile(const std::filesystem::path& path)
{
    if (LoadedStreamCount() == 0) {
        const common::Status outcome{common::StatusCode::NoVideo, kNoVideoLoaded, path.string() + ": not read"};
        Tell(outcome);
        return outcome;
    }
    std::string bytes;
    const auto status = common::ReadFileBytes(path, bytes);
    common::Status outcome;
    if (!status.ok()) {
        outcome = {common::StatusCode::CannotOpen, kCannotOpenFile, status.message};
    } else {
        // A null entry marks a stream without video, whose blocks are skipped.
        const StreamLists lists{WithVideo(1) ? &Stream(1).markerLists() : nullptr,
                                WithVideo(2) ? &Stream(2).markerLists() : nullptr};
        outcome = ReadSequence(bytes, path.string(), lists);
        // A file refused as Unrecognized leaves the by-track marks as they were; any other result
        // of the read clears them on both streams, a failure included.
        if (outcome.code != common::StatusCode::Unrecognized)
            for (int n = 1; n <= 2; ++n)
                Stream(n).SetLabelledByTrack(false);
        // The sidecar's settings are taken whole or not at all.
        if (outcome)
            outcome = ReadSidecar(path, [this](const KeyValues& values) {
                // Detection settings are read into a copy and calibrations only after them.
                // m_detection takes the copy once both have passed, so a fault in either leaves it
                // unchanged.
                DetectionSettings detection = m_detection;
                std::string fault = LoadDetection(values, detection);
                if (fault.empty())
                    fault = LoadCalibrations(values, *this);
                if (fault.empty())
                    m_detection = detection;
                return fault;
            });
    }
    if (outcome.code != common::StatusCode::Unrecognized)
        RedrawStream(-1);
    Tell(outcome);
    return outcome;
}

void CStreamPair::RedrawStream(int n)
{
    if (n == -1) {
        RedrawStream(1);
        RedrawStream(2);
        return;
    }
    // Only the first panel's control is invalidated, and it stands for the stream's whole row of
    // panels.
    m_window.InvalidateControl(Stream(n).firstPanelId());
}

std::string CStreamPair::StatusCaption(int n, int length, bool synchronized)
{
    return "Stream " + std::to_string(n) + ", Length: " + std::to_string(length) +
           " frames, Synchronized: " + (synchronized ? "Yes" : "No");
}

void CStreamPair::Tell(const common::Status& outcome)
{
    // Silent on success, so callers can pass on their outcome without checking it first.
    if (!outcome)
        m_prompt.Tell(common::Prompt::Icon::Warning, kCaption, outcome.message, outcome.detail);
}

} // namespace markora
