#pragma once

namespace skelvio {

/// The bones' ids, which are also their pick names. Left bones are those of the "l_" meshes.
enum BoneId : int {
    kNoBone = 0,
    kPelvis = 1,
    kLeftFemur = 2,
    kRightFemur = 3,
    kLeftLowerLeg = 4,
    kRightLowerLeg = 5,
    kLeftFoot = 6,
    kRightFoot = 7,
    kLeftToe1 = 8,
    kLeftToe2 = 9,
    kLeftToe3 = 10,
    kLeftToe4 = 11,
    kLeftToe5 = 12,
    kRightToe1 = 13,
    kRightToe2 = 14,
    kRightToe3 = 15,
    kRightToe4 = 16,
    kRightToe5 = 17,
    kLeftTalus = 61,
    kRightTalus = 71,
};

/// The bones that animations record and play and that "Reset Model" resets: ids 1 to 17 (the
/// talus bones are never driven; the feet hang below them).
inline constexpr int kFirstAnimatedBone = kPelvis;
inline constexpr int kLastAnimatedBone = kRightToe5;

} // namespace skelvio
