#pragma once

#include "markora/model/joint_frame.h"

#include <vector>

namespace markora {

/// Fills each gap of a joint linearly between the nearest frames before and after it that have
/// the joint (rounded to whole pixels); before the first and after the last such frame the
/// joint holds that frame's position. A joint that no frame has stays a gap in every frame.
void FillJointGaps(std::vector<JointFrame>& frames);

} // namespace markora
