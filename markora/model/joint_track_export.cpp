/*
 * Exports the joints of each stream with video to a numbered joint-track file. Prepare turns a
 * stream's chosen range into complete frames or a refusal, TellRepairs reports the mended frames,
 * and Write stores each track while Fail gathers what went wrong. All tracks are prepared before
 * any file is written, and a refused or failed track does not keep the other from being written.
 */
#include "markora/model/joint_track_export.h"

#include "markora/model/frame_rate.h"
#include "markora/model/joint_alignment.h"
#include "markora/model/joint_gap_filling.h"
#include "markora/model/messages.h"
#include "common/prompt.h"
#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"

#include "jointtrack/writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace markora {

namespace {

constexpr std::size_t kRepairsNamed = 5;

/// One stream's file content, or why it is not written.
struct PreparedTrack {
    int stream = 0;
    std::vector<std::array<JointPoint, kJointCount>> frames;
    // Positions within the exported range, so 0 is the frame at the stream's start(), not the
    // first of the recording.
    std::vector<int> repaired;
    int framesPerSecond = jointtrack::kWrittenFramesPerSecond;
    // When set, `frames` is left empty.
    std::optional<common::Status> refusal;
};

// Needs a stream with an open source. Rounding comes before the check, so 0.4 becomes 0 and falls
// back to the default, while 29.97 gives 30. The check also keeps a rate too large for an int away
// from the cast.
int RoundedFrameRate(const CVideoStream& stream)
{
    // The file holds whole frames per second: a rate that rounds to none is told as none.
    return static_cast<int>(FrameRateOrDefault(std::round(stream.source()->FramesPerSecond())));
}

PreparedTrack Prepare(const CVideoStream& stream, int n, bool byLabel)
{
    PreparedTrack track{.stream = n, .framesPerSecond = RoundedFrameRate(stream)};
    const std::span<const CMarkerList> lists(stream.markerLists());
    // length() is the distance to the last frame, hence the + 1: start 10 and length 120 take the
    // 121 lists 10 to 130. The range must lie within the marker lists.
    const auto range = lists.subspan(static_cast<std::size_t>(stream.start()),
                                     static_cast<std::size_t>(stream.length()) + 1);
    const std::string name = "stream " + std::to_string(n);
    if (std::ranges::all_of(range, [](const CMarkerList& list) { return list.empty(); })) {
        track.refusal = common::Status{common::StatusCode::NoMarkers, kNoMarkersToExport, name + " has no markers"};
        return track;
    }
    // Alignment notes the repaired frames before the gaps are filled; afterwards a filled joint
    // looks like a found one.
    JointAlignment aligned = AlignJoints(range, byLabel);
    FillJointGaps(aligned.frames);
    // Filled, a joint that any frame has is in every frame: the first tells for all.
    for (int j = 0; j < kJointCount; ++j) {
        // The range has at least one frame here, since an empty one was refused above. One joint
        // missing throughout refuses the whole track, even when the other four are complete.
        if (!aligned.frames.front()[j]) {
            track.refusal = common::Status{common::StatusCode::NoMarkers, kJointWithoutMarker,
                                        name + ": no marker for the " + std::string(JointName(j))};
            return track;
        }
    }
    track.frames.reserve(aligned.frames.size());
    for (const JointFrame& joints : aligned.frames) {
        auto& points = track.frames.emplace_back();
        // The check above guarantees a value in each slot, so the dereference needs no test.
        std::ranges::transform(joints, points.begin(), [](const auto& joint) { return *joint; });
    }
    track.repaired = std::move(aligned.repairedFrames);
    return track;
}

/// "Stream 1: 3 of 121 frames repaired (2, 17, 40)", the first few frames named.
std::string RepairLine(const PreparedTrack& track)
{
    std::string line = "Stream " + std::to_string(track.stream) + ": " + std::to_string(track.repaired.size()) +
                       " of " + std::to_string(track.frames.size()) + " frames repaired (";
    for (std::size_t i = 0; i < track.repaired.size() && i < kRepairsNamed; ++i)
        line += (i ? ", " : "") + std::to_string(track.repaired[i]);
    // With seven repaired frames, five are named and the ellipsis stands for the other two.
    return line + (track.repaired.size() > kRepairsNamed ? ", …)" : ")");
}

void TellRepairs(const std::vector<PreparedTrack>& tracks, common::Prompt& prompt)
{
    std::string message;
    // A refused track is left out, as its reason reaches the caller through the outcome instead.
    for (const PreparedTrack& track : tracks)
        if (!track.refusal && !track.repaired.empty())
            message += (message.empty() ? "" : "\n") + RepairLine(track);
    if (!message.empty())
        prompt.Tell(common::Prompt::Icon::Information, kCaption, message, kRepairExplanation);
}

void Fail(JointTrackExport& result, const std::filesystem::path& path, common::Status failure)
{
    result.notWritten.push_back(path);
    // The first failure replaces the outcome whole; a later one adds only its detail, so the code
    // and message remain those of the first.
    if (result.outcome)
        result.outcome = std::move(failure);
    else
        result.outcome.detail += "; " + failure.detail;
}

void Write(JointTrackExport& result, const PreparedTrack& track, const std::filesystem::path& path)
{
    // A refusal returns before the writer is called, so a file already at `path` keeps its
    // content.
    if (track.refusal) {
        Fail(result, path, {track.refusal->code, track.refusal->message,
                            path.string() + ": " + track.refusal->detail + ", left as it was"});
        return;
    }
    // The status names the file itself.
    if (const auto status = jointtrack::WriteJointTrackFile(path, track.frames, track.framesPerSecond); !status.ok()) {
        Fail(result, path, {common::StatusCode::CannotWrite, kCannotWriteFile, status.message});
        return;
    }
    result.written.push_back(path);
}

} // namespace

std::filesystem::path JointTrackPath(const std::filesystem::path& base, int n)
{
    // Appends to the last path element without a separator: base "out/walk" and n 1 give
    // "out/walk1.skd".
    std::filesystem::path path = base;
    path += std::to_string(n) + ".skd";
    return path;
}

JointTrackExport WriteJointTracks(const CStreamPair& pair, const std::filesystem::path& base, bool byLabel,
                                  common::Prompt& prompt)
{
    JointTrackExport result;
    std::vector<PreparedTrack> tracks;
    // A stream labelled by Track is exported by label even when the caller did not ask for it, so
    // the two streams may be aligned differently.
    for (int n = 1; n <= 2; ++n)
        if (pair.Stream(n).HasVideo())
            tracks.push_back(Prepare(pair.Stream(n), n, byLabel || pair.Stream(n).labelledByTrack()));
    // Repairs are told before anything is written, so the message appears even if writing then
    // fails.
    TellRepairs(tracks, prompt);

    // A bare file name has no folder to make. A folder that already exists is not an error.
    if (base.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(base.parent_path(), ec);
        if (ec) {
            for (const PreparedTrack& track : tracks)
                result.notWritten.push_back(JointTrackPath(base, track.stream));
            result.outcome = {common::StatusCode::CannotWrite, kCannotWriteFile,
                              base.parent_path().string() + ": cannot make the folder: " + ec.message()};
            return result;
        }
    }
    for (const PreparedTrack& track : tracks)
        Write(result, track, JointTrackPath(base, track.stream));
    // When only stream 2 has video, its track is written under number 1 as well, so both files
    // hold the same joints. If it was refused, both paths end up in notWritten.
    if (tracks.size() == 1 && tracks.front().stream == 2)
        Write(result, tracks.front(), JointTrackPath(base, 1));
    return result;
}

} // namespace markora
