#pragma once

#include "tools/walkgen/canvas.h"
#include "tools/walkgen/walk_pose.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace walkgen {

/// The lab-like look of the walk: a beige wall and a wooden floor, a walker in shorts with
/// bare legs and leather shoes (all of them redder than green, as in a real lab), lit
/// unevenly and filmed by a noisy sensor.
class LabLook {
public:
    using Projector = std::function<PixelPoint(Point2)>;

    LabLook(int width, int height, int camera);

    /// The room without the walker; `groundRow` is where the treadmill belt runs, from
    /// column `beltLeft` to `beltRight`.
    void PaintRoom(Canvas& canvas, double groundRow, double beltLeft, double beltRight) const;
    /// The walker, far leg first, and the five markers of the near leg.
    void PaintWalker(Canvas& canvas, const WalkPose& pose, const Projector& project, double pixelsPerCm) const;
    /// What the camera makes of the painted colours: uneven light, sensor noise (the same for
    /// the same `seed`) and, during the flash, a brighter picture.
    void Expose(std::vector<std::uint8_t>& bgr, std::uint32_t seed, bool flash) const;

private:
    int m_width, m_height, m_camera;
    std::vector<float> m_light; // per pixel, 1 = as painted
};

} // namespace walkgen
