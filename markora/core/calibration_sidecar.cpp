/*
 * Saves and restores the calibrations of a pair's two streams as text values in a label file's
 * sidecar. Saving merges them into the entries already there. Loading parses every value it needs
 * before it touches the pair.
 */
#include "markora/core/calibration_sidecar.h"

#include "markora/core/key_value_file.h"
#include "markora/core/messages.h"
#include "markora/core/stream_pair.h"
#include "markora/core/video_stream.h"

#include <array>
#include <system_error>

namespace markora {
namespace {

std::string Key(int n)
{
    return "calibration" + std::to_string(n);
}

} // namespace

FileOutcome SaveCalibrationSidecar(const std::filesystem::path& labelFile, const CStreamPair& pair)
{
    const std::filesystem::path path = SidecarPath(labelFile);
    KeyValues values;
    // Existing entries are loaded first so that the map written back still holds the other keys.
    if (std::error_code ec; std::filesystem::exists(path, ec))
        ReadKeyValueFile(path, values);
    for (int n = 1; n <= 2; ++n) {
        if (const auto& calibration = pair.Stream(n).calibration())
            values[Key(n)] = calibration->Format();
        else
            values.erase(Key(n));
    }
    return WriteKeyValueFile(path, values);
}

FileOutcome LoadCalibrationSidecar(const std::filesystem::path& labelFile, CStreamPair& pair)
{
    const std::filesystem::path path = SidecarPath(labelFile);
    // No sidecar counts as success, and the pair keeps its calibrations.
    if (std::error_code ec; !std::filesystem::exists(path, ec))
        return {};
    KeyValues values;
    if (const FileOutcome read = ReadKeyValueFile(path, values); !read)
        return read;
    std::array<std::optional<labfiles::Calibration>, 2> read;
    for (int n = 1; n <= 2; ++n) {
        const auto it = values.find(Key(n));
        // A stream without video is skipped before parsing, so a malformed value under its key
        // raises no error.
        if (it == values.end() || !pair.Stream(n).HasVideo())
            continue;
        auto outcome = labfiles::Calibration::Parse(it->second);
        if (!outcome.calibration)
            return {FileOutcome::Code::FormatError, kFileFormatError, path.string() + ": " + Key(n) + ": " + outcome.error};
        read[static_cast<std::size_t>(n - 1)] = std::move(outcome.calibration);
    }
    // Applied in a second pass: a bad calibration2 has already returned above, before calibration1
    // could reach stream 1.
    for (int n = 1; n <= 2; ++n)
        if (auto& calibration = read[static_cast<std::size_t>(n - 1)])
            pair.SetCalibration(n, std::move(calibration));
    return {};
}

} // namespace markora
