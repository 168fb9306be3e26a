/*
 * Turns a phase of the gait cycle into hip, knee and ankle angles by interpolating tables of
 * knots. At reads each table through Scaled, which stretches the interpolated curve about its
 * cycle mean by the object's amplitude. The means depend on the tables alone, so they are computed
 * once and shared by all objects.
 */
#include "tools/walkgen/gait_curves.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace walkgen {
namespace {

// A table must start at phase 0 and rise strictly, staying below 1: Interpolate divides by the
// gaps between knots, and the last piece runs on to the first knot of the next cycle.
struct Knot {
    double phase;  // fraction of the cycle
    double value;  // degrees
};

// Normative sagittal curves of level walking (percent of cycle → degrees).
constexpr std::array kHip{Knot{0.00, 30}, Knot{0.10, 27}, Knot{0.20, 19}, Knot{0.30, 10}, Knot{0.40, 1},
                          Knot{0.50, -7}, Knot{0.55, -9}, Knot{0.62, -3}, Knot{0.70, 10}, Knot{0.80, 24},
                          Knot{0.88, 31}, Knot{0.95, 31}};
constexpr std::array kKnee{Knot{0.00, 5},  Knot{0.06, 12}, Knot{0.15, 18}, Knot{0.25, 12}, Knot{0.40, 5},
                           Knot{0.50, 9},  Knot{0.60, 35}, Knot{0.68, 55}, Knot{0.74, 60}, Knot{0.82, 45},
                           Knot{0.92, 15}, Knot{0.97, 5}};
constexpr std::array kAnkle{Knot{0.00, 0},  Knot{0.07, -6}, Knot{0.20, 4},  Knot{0.40, 10},
                            Knot{0.50, 6},  Knot{0.60, -12}, Knot{0.65, -15}, Knot{0.75, -5},
                            Knot{0.85, 1},  Knot{0.95, 0}};

// Periodic Catmull-Rom interpolation through the knots: smooth, passes every knot, and its
// derivative is continuous across the end of the cycle, so angular velocities have no jump.
template <std::size_t N>
double Interpolate(const std::array<Knot, N>& knots, double phase)
{
    // Also right for negative phases: -0.25 becomes 0.75.
    phase -= std::floor(phase);
    // Stays at the last knot when the phase lies beyond it, as 0.98 does for the hip, whose last
    // knot is at 0.95.
    std::size_t i = N - 1;
    for (std::size_t k = 0; k + 1 < N; ++k)
        if (phase < knots[k + 1].phase) {
            i = k;
            break;
        }
    auto knotAt = [&](std::ptrdiff_t k) {
        const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(N);
        // The remainder of a negative number is negative in C++, hence the second one. For the 12
        // hip knots, k = -1 wraps to 11 with a shift of -1, giving phase -0.05 and value 31.
        const std::ptrdiff_t wrapped = ((k % n) + n) % n;
        const double shift = static_cast<double>((k - wrapped) / n);
        return Knot{knots[wrapped].phase + shift, knots[wrapped].value};
    };
    const auto k = static_cast<std::ptrdiff_t>(i);
    const Knot p0 = knotAt(k - 1), p1 = knotAt(k), p2 = knotAt(k + 1), p3 = knotAt(k + 2);
    const double span = p2.phase - p1.phase;
    const double t = (phase - p1.phase) / span;
    // Tangents scaled to the span of this piece (non-uniform knots).
    const double m1 = (p2.value - p0.value) / (p2.phase - p0.phase) * span;
    const double m2 = (p3.value - p1.value) / (p3.phase - p1.phase) * span;
    const double t2 = t * t, t3 = t2 * t;
    // Cubic Hermite form. Hip at 0.15: t = 0.5 between 27 and 19, m1 = -5.5, m2 = -8.5, so 13.5 -
    // 0.6875 + 9.5 + 1.0625 = 23.375.
    return (2 * t3 - 3 * t2 + 1) * p1.value + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2.value
        + (t3 - t2) * m2;
}

template <std::size_t N>
double Mean(const std::array<Knot, N>& knots)
{
    constexpr int samples = 1000;
    double sum = 0;
    // Even sampling in phase gives the mean over time; averaging the knots would overweight
    // stretches where they are dense.
    for (int s = 0; s < samples; ++s)
        sum += Interpolate(knots, (s + 0.5) / samples);
    return sum / samples;
}

template <std::size_t N>
double Scaled(const std::array<Knot, N>& knots, double mean, double phase, double amplitude)
{
    return mean + amplitude * (Interpolate(knots, phase) - mean);
}

} // namespace

JointAngles GaitCurves::At(double phase) const
{
    static const double hipMean = Mean(kHip), kneeMean = Mean(kKnee), ankleMean = Mean(kAnkle);
    return {Scaled(kHip, hipMean, phase, m_amplitude), Scaled(kKnee, kneeMean, phase, m_amplitude),
            Scaled(kAnkle, ankleMean, phase, m_amplitude)};
}

} // namespace walkgen
