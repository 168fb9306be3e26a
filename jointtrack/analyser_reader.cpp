/*
 * Reads three header integers in file order, then hands the same scanner to ReadFrames, which
 * continues where the header stopped. A header failure returns a status without a value.
 */
#include "jointtrack/analyser_reader.h"

#include "common/file_io.h"
#include "jointtrack/track_parser.h"

namespace jointtrack {

common::Outcome<AnalyserJointTrack> ParseAnalyserJointTrack(std::string_view text, std::string_view source)
{
    common::Outcome<AnalyserJointTrack> outcome;
    common::TokenScanner scanner(text);
    const auto fps = detail::ReadHeaderNumber<int>(scanner, source, "frame rate", outcome.status);
    if (!fps)
        return outcome;
    const auto count = detail::ReadHeaderNumber<int>(scanner, source, "frame count", outcome.status);
    if (!count)
        return outcome;
    // Must precede the cast to uint64_t below, where -1 would turn into 18446744073709551615
    // announced frames.
    if (*count < 0) {
        outcome.status = {common::StatusCode::BadHeader, std::string(source) + ": the frame count " + std::to_string(*count) + " is negative"};
        return outcome;
    }
    const auto loops = detail::ReadHeaderNumber<int>(scanner, source, "loop count", outcome.status);
    if (!loops)
        return outcome;

    AnalyserJointTrack track{*fps, *count, *loops, {}};
    // The value is set whatever status comes back, so a damaged body gives both a track and an
    // error.
    outcome.status = detail::ReadFrames(scanner, static_cast<std::uint64_t>(*count), source, track.joints);
    outcome.value = std::move(track);
    return outcome;
}

common::Outcome<AnalyserJointTrack> ReadAnalyserJointTrack(const std::filesystem::path& path)
{
    return common::ParseFile(path, ParseAnalyserJointTrack);
}

} // namespace jointtrack
