/*
 * Exports the marker lists of a stream pair to numbered files. The folder is prepared first, then
 * the streams are written in order through one helper that turns the writer's status into a
 * FileOutcome. Files written before a failure stay on disk.
 */
#include "markora/core/joint_track_export.h"

#include "markora/core/messages.h"
#include "markora/core/stream_pair.h"
#include "markora/core/video_stream.h"

#include "jointtrack/writer.h"

#include <span>
#include <system_error>

namespace markora {

namespace {

FileOutcome Write(const CVideoStream& stream, const std::filesystem::path& path)
{
    const std::span<const CMarkerList> lists(stream.markerLists());
    // Both ends count, hence the extra one: start 10 and length 5 give the six lists 10 to 15.
    // Start + length must be a valid list index, as subspan requires.
    const auto range = lists.subspan(static_cast<std::size_t>(stream.start()),
                                     static_cast<std::size_t>(stream.length()) + 1);
    const auto status = jointtrack::WriteJointTrackFile(path, range);
    if (!status.ok())
        return {FileOutcome::Code::CannotWrite, kCannotWriteFile, status.message};
    return {};
}

} // namespace

std::filesystem::path JointTrackPath(const std::filesystem::path& base, int n)
{
    std::filesystem::path path = base;
    // Appends to the file name without a separator, so out/run becomes out/run1.skd; the /
    // operator would turn the base into a folder.
    path += std::to_string(n) + ".skd";
    return path;
}

FileOutcome ExportJointTracks(const CStreamPair& pair, const std::filesystem::path& base)
{
    if (base.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(base.parent_path(), ec);
        if (ec)
            return {FileOutcome::Code::CannotWrite, kCannotWriteFile,
                    base.parent_path().string() + ": cannot make the folder: " + ec.message()};
    }
    for (int n = 1; n <= 2; ++n) {
        const CVideoStream& stream = pair.Stream(n);
        if (!stream.HasVideo())
            continue;
        if (auto outcome = Write(stream, JointTrackPath(base, n)); !outcome)
            return outcome;
    }
    if (!pair.Stream(1).HasVideo() && pair.Stream(2).HasVideo())
        return Write(pair.Stream(2), JointTrackPath(base, 1));
    return {};
}

} // namespace markora
