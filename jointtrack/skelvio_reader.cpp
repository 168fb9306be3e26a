#include "jointtrack/skelvio_reader.h"

#include "jointtrack/file_bytes.h"
#include "jointtrack/track_parser.h"

namespace jointtrack {

ReadOutcome<SkelvioJointTrack> ParseSkelvioJointTrack(std::string_view text, std::string_view source)
{
    ReadOutcome<SkelvioJointTrack> outcome;
    TokenScanner scanner(text);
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
    outcome.status = detail::ReadFrames(scanner, *count, source, track.points);
    outcome.track = std::move(track);
    return outcome;
}

ReadOutcome<SkelvioJointTrack> ReadSkelvioJointTrack(const std::filesystem::path& path)
{
    std::string bytes;
    Status status = ReadFileBytes(path, bytes);
    if (!status.ok())
        return {std::nullopt, std::move(status)};
    return ParseSkelvioJointTrack(bytes, path.string());
}

} // namespace jointtrack
