#pragma once

#include "tools/walkgen/canvas.h"
#include "tools/walkgen/walk_scene.h"

#include <cstdint>
#include <vector>

namespace walkgen {

/// The frames of one whole walkway pass at `settings.fps`: the empty picture, the walk in,
/// across and out, and the empty picture again (camera 2's later start included).
int WalkwayPassFrames(const WalkSettings& settings);

/// A walkway pass filmed from the side: the person walks in from outside the picture, crosses
/// the room and walks out (camera 1 to the right, camera 2, on the other side, to the left).
/// The near arm swings over the hip marker, the far leg walks in shadow with its heel marker
/// showing, a red standby light and a red extinguisher stand against the wall; the camera
/// blurs what moves while its shutter is open, the mains light flickers in rolling bands and
/// the sensor is noisy.
class Walkway {
public:
    Walkway(const WalkSettings& settings, int camera);

    FrameTruth Truth(int frame) const;
    void Render(int frame, std::vector<std::uint8_t>& bgr) const;

    /// A painted part of the walker, in drawing order; a marker is a ball (`a` its centre,
    /// `halfWidth` its radius) numbered by `marker` (a MarkerSlot, or kFarHeel).
    struct Shape {
        PixelPoint a, b;
        double halfWidth = 0;
        Bgr colour{};
        int marker = -1;
        Bgr rim{}; // a ball's colour at its rim
    };
    static constexpr int kFarHeel = kMarkerCount;

private:
    int RealFrame(int frame) const; // on recording 1's clock
    double Seconds(int frame) const;
    bool Flash(int frame) const;
    std::vector<Shape> FigureAt(double seconds) const;
    std::vector<double> ExposureTimes(int frame) const;
    PixelPoint Project(Point2 world) const;
    void Expose(int frame, std::vector<std::uint8_t>& bgr) const;

    WalkSettings m_settings;
    int m_camera;
    GaitCurves m_curves;
    Body m_body;
    double m_speed; // cm per second
    double m_pixelsPerCm;
    double m_groundRow;
    std::vector<std::uint8_t> m_room;
    std::vector<float> m_lightColumns, m_lightRows; // the lamp's light, separable
};

} // namespace walkgen
