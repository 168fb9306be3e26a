#pragma once

namespace walkgen {

/// Sagittal joint angles of one leg at a point of the gait cycle, in degrees:
/// hip flexion, knee flexion and ankle dorsiflexion positive.
struct JointAngles {
    double hip = 0;
    double knee = 0;
    double ankle = 0;
};

/// Normal-gait joint-angle curves over one cycle (0 = initial contact, 1 = the next one),
/// after the published normative shapes of adult level walking, with their swing about the
/// cycle mean scaled by `amplitude` (1 = the normative walk, below 1 a slower, shorter walk).
class GaitCurves {
public:
    explicit GaitCurves(double amplitude = 1.0) : m_amplitude(amplitude) {}

    /// The angles at `phase`; any real phase, taken modulo one cycle.
    JointAngles At(double phase) const;

private:
    double m_amplitude;
};

} // namespace walkgen
