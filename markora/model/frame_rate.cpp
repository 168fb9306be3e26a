/*
 * Replaces an unusable frame rate, NaN included, with the written default.
 */
#include "markora/model/frame_rate.h"

#include "jointtrack/writer.h"

namespace markora {

double FrameRateOrDefault(double told)
{
    return told > 0 && told < 1e6 ? told : jointtrack::kWrittenFramesPerSecond;
}

} // namespace markora
