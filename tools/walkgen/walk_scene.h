#pragma once

#include "tools/walkgen/gait_curves.h"
#include "tools/walkgen/walk_pose.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace walkgen {

/// How the scene looks: the sample's plain one, where only the markers are redder than green,
/// a lab-like one, where the wall, the floor and the bare legs are too, both on a treadmill;
/// or a walkway pass (see Walkway), the person walking into the picture, across and out.
enum class Scene { Plain, Lab, Walkway };

/// The walkway's markers: red, green stickers, or retro-reflective ones under a light on the
/// camera (brighter than anything else).
enum class MarkerColour { Red, Green, Bright };

/// What one recording of the walk is, and the moment both cameras see the flash.
struct WalkSettings {
    int width = 640;
    int height = 480;
    int fps = 25;
    int frames = 250;           // per recording
    int offsetFrames = 7;       // recording 2 starts this many frames after recording 1
    int flashRealFrame = 40;    // counted from the start of recording 1
    int flashLength = 2;        // frames
    double cycleSeconds = 1.1;  // one gait cycle
    // A slower walk than the normative one; it keeps the heel marker above the toes marker and
    // below the ankle marker over the whole cycle, so the markers' top-to-bottom order is stable.
    double amplitude = 0.7;
    Scene scene = Scene::Plain;
    // The walkway's own: the share of the frame interval the shutter stays open (motion blur)
    // and the markers' colour.
    double shutter = 0.5;
    MarkerColour markerColour = MarkerColour::Red;
    int h264Crf = 23;           // the H.264 encoder's constant rate factor
};

/// The normative walk's full swing, in which heel and toes take turns being the lower marker.
constexpr double kFullAmplitude = 1.0;

/// A marker centre in image pixels (x right, y down from the top row).
struct PixelPoint {
    double x = 0;
    double y = 0;
};

/// The truth of one frame of one recording.
struct FrameTruth {
    int realFrame = 0;  // frame number on recording 1's clock
    std::array<PixelPoint, kMarkerCount> markers;
    JointAngles angles;  // of the marked leg
    bool flash = false;
    // Whether each marker can be seen: inside the picture and not covered (on the treadmill
    // always); and the other leg's heel marker, which only the walkway shows.
    std::array<bool, kMarkerCount> seen{true, true, true, true, true};
    PixelPoint farHeel;
    bool farHeelSeen = false;
};

/// One camera's recording of the walk: camera 1 films the left leg from the left (walking to
/// the right), camera 2 the right leg from the right (walking to the left), half a cycle apart.
class LabLook;
class Walkway;

class WalkScene {
public:
    WalkScene(const WalkSettings& settings, int camera);
    ~WalkScene();

    Scene scene() const { return m_settings.scene; }
    FrameTruth Truth(int frame) const;
    /// Frame `frame` as BGR24, top row first, width × height × 3 bytes.
    void Render(int frame, std::vector<std::uint8_t>& bgr) const;

private:
    struct Projection {
        double pixelsPerCm;
        double hipColumn;
        double groundRow;
        bool mirrored;
    };

    PixelPoint Project(Point2 p) const;
    WalkPose Pose(int frame) const;
    void RenderLab(int frame, std::vector<std::uint8_t>& bgr) const;

    WalkSettings m_settings;
    int m_camera;
    Projection m_projection;
    GaitCurves m_curves;
    Body m_body;
    std::vector<std::uint8_t> m_background;
    std::shared_ptr<const LabLook> m_lab; // only for the lab scene
    std::shared_ptr<const Walkway> m_walkway; // only for the walkway
};

} // namespace walkgen
