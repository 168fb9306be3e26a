#pragma once

#include <string>
#include <vector>

namespace analyser::cycles {

/// A zero-lag low-pass Butterworth filter: one 2nd-order section run forward and then
/// backward, 4th order overall, its cut-off corrected for the double pass so the overall gain
/// at the cut-off is 1/√2. The ends are padded by odd reflection, so a trend runs on through
/// the first and last samples instead of being pulled towards zero.
class ZeroLagLowPass {
public:
    /// Throws std::invalid_argument unless 0 < cutoffHz < sampleHz / 2 (see CutoffProblem).
    ZeroLagLowPass(double cutoffHz, double sampleHz);

    /// Empty when the filter can be built, otherwise why not.
    static std::string CutoffProblem(double cutoffHz, double sampleHz);

    /// The filtered copy of one gap-free run; runs of one or two samples come back unchanged.
    std::vector<double> Filter(const std::vector<double>& run) const;
    /// Filters each run of finite values on its own; NaN gaps stay gaps and are not bridged.
    std::vector<double> FilterRuns(const std::vector<double>& values) const;

private:
    void Pass(std::vector<double>& values) const;

    double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    int m_padding = 0;
};

} // namespace analyser::cycles
