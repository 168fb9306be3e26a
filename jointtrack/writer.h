#pragma once

#include "common/file_io.h"
#include "common/status.h"

#include <charconv>
#include <filesystem>
#include <iterator>
#include <ranges>
#include <string>

namespace jointtrack {

/// Header values Markora writes: frames per second where the recording's rate is unknown, and
/// the loop count.
inline constexpr int kWrittenFramesPerSecond = 25;
inline constexpr int kWrittenLoopCount = 1;

namespace detail {

inline void AppendInteger(std::string& out, long long value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

} // namespace detail

/// Appends one frame as Markora lays it out: the line "x y 0 " for every marker in list order,
/// the same line again, then an empty line (CR LF line ends). `markers` is any range of
/// objects with integer members x and y.
template <class Markers>
void AppendJointTrackFrame(std::string& out, const Markers& markers)
{
    const std::size_t lineStart = out.size();
    for (const auto& m : markers) {
        detail::AppendInteger(out, m.x);
        out += ' ';
        detail::AppendInteger(out, m.y);
        out += " 0 ";
    }
    out += "\r\n";
    out.append(out, lineStart, out.size() - lineStart);
    out += "\r\n";
}

/// The text of a joint-track file for a table of frames (a range of marker ranges): header
/// frames per second (25 unless told), the frame count, 1 and an empty line, then every frame
/// (see AppendJointTrackFrame).
template <class Frames>
std::string FormatJointTrack(const Frames& frames, int framesPerSecond = kWrittenFramesPerSecond)
{
    std::string out;
    detail::AppendInteger(out, framesPerSecond);
    out += "\r\n";
    detail::AppendInteger(out, static_cast<long long>(std::ranges::distance(frames)));
    out += "\r\n";
    detail::AppendInteger(out, kWrittenLoopCount);
    out += "\r\n\r\n";
    for (const auto& markers : frames)
        AppendJointTrackFrame(out, markers);
    return out;
}

/// Writes FormatJointTrack(frames) to `path` through a temporary file, so a failed write keeps
/// the old file; CannotWrite with the reason otherwise.
template <class Frames>
common::Status WriteJointTrackFile(const std::filesystem::path& path, const Frames& frames,
                           int framesPerSecond = kWrittenFramesPerSecond)
{
    return common::WriteFileAtomically(path, FormatJointTrack(frames, framesPerSecond));
}

} // namespace jointtrack
