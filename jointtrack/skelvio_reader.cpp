/*
 * Takes rate, count and loops from one scanner, whose position then tells ReadFrames where the
 * points begin. Each header step returns early on failure, leaving its status set and no value.
 */
#include "jointtrack/skelvio_reader.h"

#include "common/file_io.h"
#include "jointtrack/track_parser.h"

namespace jointtrack {

common::Outcome<SkelvioJointTrack> ParseSkelvioJointTrack(std::string_view text, std::string_view source)
{
    common::Outcome<SkelvioJointTrack> outcome;
    common::TokenScanner scanner(text);
    const auto fps = detail::ReadHeaderNumber<unsigned>(scanner, source, "frame rate", outcome.status);
    if (!fps)
        return outcome;
    const auto count = detail::ReadHeaderNumber<unsigned>(scanner, source, "frame count", outcome.status);
    if (!count)
        return outcome;
    const auto loops = detail::ReadHeaderNumber<int>(scanner, source, "loop count", outcome.status);
    if (!loops)
        return outcome;

    SkelvioJointTrack track{*fps, *count, *loops, {}};
    // The count is unsigned, so it widens to uint64_t unchanged. Frames completed before any
    // damage stay in `track.points`, which is returned along with the error status.
    outcome.status = detail::ReadFrames(scanner, *count, source, track.points);
    outcome.value = std::move(track);
    return outcome;
}

common::Outcome<SkelvioJointTrack> ReadSkelvioJointTrack(const std::filesystem::path& path)
{
    return common::ParseFile(path, ParseSkelvioJointTrack);
}

} // namespace jointtrack
