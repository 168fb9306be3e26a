/*
 * Moves the calibrations of a pair's two streams to and from text values under numbered keys.
 * Loading parses into a temporary array first and hands the results to the pair only afterwards.
 */
#include "markora/model/calibration_sidecar.h"

#include "markora/model/stream_pair.h"
#include "markora/model/video_stream.h"

#include <array>

namespace markora {
namespace {

std::string Key(int n)
{
    return "calibration" + std::to_string(n);
}

} // namespace

void StoreCalibrations(const CStreamPair& pair, KeyValues& values)
{
    for (int n = 1; n <= 2; ++n) {
        // Erasing keeps an outdated calibration from coming back at the next load.
        if (const auto& calibration = pair.Stream(n).calibration())
            values[Key(n)] = calibration->Format();
        else
            values.erase(Key(n));
    }
}

std::string LoadCalibrations(const KeyValues& values, CStreamPair& pair)
{
    std::array<std::optional<labfiles::Calibration>, 2> read;
    for (int n = 1; n <= 2; ++n) {
        const auto it = values.find(Key(n));
        // Skipped before parsing, so a malformed value for a stream without video raises no error.
        if (it == values.end() || !pair.Stream(n).HasVideo())
            continue;
        auto outcome = labfiles::Calibration::Parse(it->second);
        if (!outcome.value)
            return Key(n) + ": " + outcome.status.message;
        read[static_cast<std::size_t>(n - 1)] = std::move(outcome.value);
    }
    // Reached only when both values parsed; empty slots leave their stream alone.
    for (int n = 1; n <= 2; ++n)
        if (auto& calibration = read[static_cast<std::size_t>(n - 1)])
            pair.SetCalibration(n, std::move(calibration));
    return {};
}

} // namespace markora
