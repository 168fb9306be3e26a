#pragma once

namespace markora {

/// The frames per second a recording runs at: `told`, what its file says, when that is a rate
/// (above 0 and below a million), else the joint-track files' default of 25.
double FrameRateOrDefault(double told);

} // namespace markora
