#include "analyser/model/gait/zero_lag_filter.h"

#include "analyser/model/gait/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace analyser::cycles {
namespace {

// Two passes of a 2nd-order Butterworth have |H|² = 1 / (1 + (f/fc)⁴); designing each pass at
// fc / (√2 − 1)^¼ (Winter's 0.802) puts the overall half-power point at the asked cut-off.
const double kDoublePassCorrection = std::pow(std::numbers::sqrt2 - 1, 0.25);

} // namespace

std::string ZeroLagLowPass::CutoffProblem(double cutoffHz, double sampleHz)
{
    if (!(sampleHz > 0))
        return "the frame rate must be positive";
    if (!(cutoffHz > 0) || !(cutoffHz < sampleHz / 2))
        return "the cut-off must lie between 0 Hz and half the frame rate (" + NumberText(sampleHz / 2) + " Hz)";
    return {};
}

ZeroLagLowPass::ZeroLagLowPass(double cutoffHz, double sampleHz)
{
    if (const std::string problem = CutoffProblem(cutoffHz, sampleHz); !problem.empty())
        throw std::invalid_argument(problem);
    // Bilinear transform with the analogue cut-off pre-warped to land on the digital one.
    const double k = std::tan(std::numbers::pi * cutoffHz / sampleHz) / kDoublePassCorrection;
    const double norm = 1 + std::numbers::sqrt2 * k + k * k;
    m_b0 = k * k / norm;
    m_b1 = 2 * m_b0;
    m_b2 = m_b0;
    m_a1 = 2 * (k * k - 1) / norm;
    m_a2 = (1 - std::numbers::sqrt2 * k + k * k) / norm;
    // The response has died away after a few periods of the cut-off.
    m_padding = std::max(9, static_cast<int>(std::ceil(3 * sampleHz / cutoffHz)));
}

void ZeroLagLowPass::Pass(std::vector<double>& v) const
{
    // Started in the steady state of the line through the first two values, so a trend enters
    // without a transient: a line comes out as the same line, delayed by the section's delay
    // at zero frequency (the backward pass takes the delay off again).
    const double slope = v.size() > 1 ? v[1] - v[0] : 0;
    const double delay = 1 - (m_a1 + 2 * m_a2) / (1 + m_a1 + m_a2);
    double x1 = v[0] - slope, x2 = v[0] - 2 * slope;
    double y1 = v[0] - slope * (1 + delay), y2 = v[0] - slope * (2 + delay);
    for (double& value : v) {
        const double x0 = value;
        const double y0 = m_b0 * x0 + m_b1 * x1 + m_b2 * x2 - m_a1 * y1 - m_a2 * y2;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
        value = y0;
    }
}

std::vector<double> ZeroLagLowPass::Filter(const std::vector<double>& run) const
{
    const std::size_t n = run.size();
    if (n < 3)
        return run;
    const std::size_t pad = std::min<std::size_t>(static_cast<std::size_t>(m_padding), n - 1);
    std::vector<double> v;
    v.reserve(n + 2 * pad);
    for (std::size_t i = pad; i >= 1; --i)
        v.push_back(2 * run.front() - run[i]);
    v.insert(v.end(), run.begin(), run.end());
    for (std::size_t i = 1; i <= pad; ++i)
        v.push_back(2 * run.back() - run[n - 1 - i]);
    Pass(v);
    std::reverse(v.begin(), v.end());
    Pass(v);
    std::reverse(v.begin(), v.end());
    return {v.begin() + static_cast<std::ptrdiff_t>(pad), v.begin() + static_cast<std::ptrdiff_t>(pad + n)};
}

std::vector<double> ZeroLagLowPass::FilterRuns(const std::vector<double>& values) const
{
    std::vector<double> out(values.size(), std::numeric_limits<double>::quiet_NaN());
    std::size_t i = 0;
    while (i < values.size()) {
        if (!std::isfinite(values[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < values.size() && std::isfinite(values[end]))
            ++end;
        const std::vector<double> run(values.begin() + static_cast<std::ptrdiff_t>(i),
                                      values.begin() + static_cast<std::ptrdiff_t>(end));
        const std::vector<double> filtered = Filter(run);
        std::copy(filtered.begin(), filtered.end(), out.begin() + static_cast<std::ptrdiff_t>(i));
        i = end;
    }
    return out;
}

} // namespace analyser::cycles
