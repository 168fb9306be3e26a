#include "jointtrack/analyser_reader.h"

#include "jointtrack/file_bytes.h"
#include "jointtrack/track_parser.h"

namespace jointtrack {

ReadOutcome<AnalyserJointTrack> ParseAnalyserJointTrack(std::string_view text, std::string_view source)
{
    ReadOutcome<AnalyserJointTrack> outcome;
    TokenScanner scanner(text);
    const auto fps = detail::ReadHeaderNumber<int>(scanner, source, "frame rate", outcome.status);
    if (!fps)
        return outcome;
    const auto count = detail::ReadHeaderNumber<int>(scanner, source, "frame count", outcome.status);
    if (!count)
        return outcome;
    if (*count < 0) {
        outcome.status = {StatusCode::BadHeader, std::string(source) + ": the frame count " + std::to_string(*count) + " is negative"};
        return outcome;
    }
    const auto loops = detail::ReadHeaderNumber<int>(scanner, source, "loop count", outcome.status);
    if (!loops)
        return outcome;

    AnalyserJointTrack track{*fps, *count, *loops, {}};
    outcome.status = detail::ReadFrames(scanner, static_cast<std::uint64_t>(*count), source, track.joints);
    outcome.track = std::move(track);
    return outcome;
}

ReadOutcome<AnalyserJointTrack> ReadAnalyserJointTrack(const std::filesystem::path& path)
{
    std::string bytes;
    Status status = ReadFileBytes(path, bytes);
    if (!status.ok())
        return {std::nullopt, std::move(status)};
    return ParseAnalyserJointTrack(bytes, path.string());
}

} // namespace jointtrack
