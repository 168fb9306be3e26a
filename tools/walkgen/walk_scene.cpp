/*
 * Renders one camera's view of a walker and reports the exact marker positions behind each
 * picture. The constructor settles the look once: a walkway scene is handed over to Walkway
 * entirely, while the plain and lab scenes paint a fixed background that each frame starts from.
 * Pictures and truth both derive the pose from the frame number alone, so they agree and frames
 * may be asked for in any order.
 */
#include "tools/walkgen/walk_scene.h"

#include "tools/walkgen/canvas.h"
#include "tools/walkgen/lab_look.h"
#include "tools/walkgen/walkway.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace walkgen {
namespace {

// Every colour of the scene but the markers keeps green at least this far above red, so that
// sensor noise never makes a pixel redder than green.
constexpr int kNoise = 4;

Bgr WallColour(int camera, int x, int y)
{
    // The band swings by at most 14, so green stays at least 8 above grey while red sits 30 below
    // it, a gap of 38 or more.
    const double band = std::sin(x * 0.045 + camera) * 10 + std::sin(y * 0.11) * 4;
    const int grey = camera == 1 ? 150 : 135;
    return {grey + 20 + static_cast<int>(band), grey + 15 + static_cast<int>(band / 2), grey - 30};
}

Bgr FloorColour(int x, int y)
{
    const double grain = std::sin(x * 0.3 + y * 0.7) * 5;
    return {90 + static_cast<int>(grain), 125 + static_cast<int>(grain), 70};
}

// Green is at least 40 above red in each of these, which keeps the rule stated at kNoise.
constexpr Bgr kBelt{70, 80, 35};
constexpr Bgr kShirt{140, 115, 55};
constexpr Bgr kNearTrousers{115, 80, 35};
constexpr Bgr kFarTrousers{80, 62, 22};
constexpr Bgr kShoe{62, 66, 26};

} // namespace

WalkScene::WalkScene(const WalkSettings& settings, int camera)
    : m_settings(settings),
      m_camera(camera),
      m_projection(camera == 1 ? Projection{3.5, 300, 445, false} : Projection{3.3, 350, 440, true}),
      m_curves(settings.amplitude)
{
    if (settings.scene == Scene::Walkway) {
        // The background stays empty and m_lab null on this path, so Truth and Render must test
        // m_walkway before they use either.
        m_walkway = std::make_shared<Walkway>(settings, camera);
        return;
    }
    const int w = settings.width, h = settings.height;
    m_background.resize(static_cast<std::size_t>(w) * h * 3);
    Canvas canvas(m_background, w, h);
    // Mirroring swaps the belt's ends on screen, hence the min and max below: camera 1 gets
    // columns 20 and 580, camera 2 gets 614 and 86.
    const PixelPoint beltLeft = Project({-80, 0}), beltRight = Project({80, 0});
    if (settings.scene == Scene::Lab) {
        m_lab = std::make_shared<LabLook>(w, h, camera);
        m_lab->PaintRoom(canvas, m_projection.groundRow, std::min(beltLeft.x, beltRight.x), std::max(beltLeft.x, beltRight.x));
        return;
    }
    const int floorRow = static_cast<int>(m_projection.groundRow) - 10;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            canvas.Put(x, y, y < floorRow ? WallColour(camera, x, y) : FloorColour(x, y));
    // The treadmill belt under the walker.
    canvas.Capsule({std::min(beltLeft.x, beltRight.x), m_projection.groundRow + 4},
                   {std::max(beltLeft.x, beltRight.x), m_projection.groundRow + 4}, 6, kBelt);
}

PixelPoint WalkScene::Project(Point2 p) const
{
    const double x = m_projection.mirrored ? -p.x : p.x;
    // Rows grow downwards while heights grow upwards, hence the minus. The point (10, 20) lands at
    // column 335, row 375 for camera 1 and at column 317, row 374 for camera 2.
    return {m_projection.hipColumn + m_projection.pixelsPerCm * x, m_projection.groundRow - m_projection.pixelsPerCm * p.y};
}

WalkPose WalkScene::Pose(int frame) const
{
    // With the default settings, frame 0 of camera 2 is real frame 7, which is 7 / 25 + 0.55 =
    // 0.83 seconds into the near leg's walk.
    const int realFrame = frame + (m_camera == 2 ? m_settings.offsetFrames : 0);
    // Camera 2's marked leg is the other one: half a cycle later.
    const double seconds = static_cast<double>(realFrame) / m_settings.fps + (m_camera == 2 ? m_settings.cycleSeconds / 2 : 0);
    return PoseAt(m_curves, m_body, m_settings.cycleSeconds, seconds);
}

FrameTruth WalkScene::Truth(int frame) const
{
    if (m_walkway)
        return m_walkway->Truth(frame);
    FrameTruth truth;
    truth.realFrame = frame + (m_camera == 2 ? m_settings.offsetFrames : 0);
    const WalkPose pose = Pose(frame);
    for (int m = 0; m < kMarkerCount; ++m)
        truth.markers[m] = Project(pose.near.markers[m]);
    truth.angles = pose.near.angles;
    // The end is exclusive: by default real frames 40 and 41 flash, which are frames 33 and 34 of
    // camera 2.
    truth.flash = truth.realFrame >= m_settings.flashRealFrame
        && truth.realFrame < m_settings.flashRealFrame + m_settings.flashLength;
    return truth;
}

WalkScene::~WalkScene() = default;

void WalkScene::Render(int frame, std::vector<std::uint8_t>& bgr) const
{
    if (m_walkway) {
        m_walkway->Render(frame, bgr);
        return;
    }
    if (m_lab) {
        RenderLab(frame, bgr);
        return;
    }
    bgr = m_background;
    const int w = m_settings.width, h = m_settings.height;
    Canvas canvas(bgr, w, h);
    const WalkPose pose = Pose(frame);
    const double s = m_projection.pixelsPerCm;

    const PixelPoint hip = Project(pose.near.hip);
    canvas.Capsule(hip, {hip.x, hip.y - 55 * s}, 17 * s, kShirt);
    auto drawLeg = [&](const LegPose& leg, Bgr trousers, double width) {
        canvas.Capsule(Project(leg.hip), Project(leg.knee), width * s, trousers);
        canvas.Capsule(Project(leg.knee), Project(leg.ankle), width * 0.75 * s, trousers);
        canvas.Capsule(Project(leg.heelBack), Project(leg.toeTip), 3.5 * s, kShoe);
        canvas.Capsule(Project(leg.ankle), Project(leg.heelBack), 4 * s, kShoe);
    };
    // Later shapes cover earlier ones, so the far leg has to come before the near one.
    drawLeg(pose.far, kFarTrousers, 6.5);
    drawLeg(pose.near, kNearTrousers, 7);

    // Sensor noise, the same seed per frame so a recording is reproducible.
    std::mt19937 rng(static_cast<std::uint32_t>(frame * 7919 + m_camera));
    std::uniform_int_distribution<int> noise(-kNoise, kNoise);
    // The sum is an int and is clamped before it is narrowed; otherwise 2 - 4 would wrap round to
    // 254.
    for (std::uint8_t& v : bgr)
        v = static_cast<std::uint8_t>(std::clamp(v + noise(rng), 0, 255));

    // The flash brightens the scene without saturating it; the markers are drawn after it so
    // their reddest pixel stays a single peak.
    if (Truth(frame).flash)
        for (std::uint8_t& v : bgr)
            v = static_cast<std::uint8_t>(std::min(v + 60, 255));

    // Being drawn last, the markers carry neither noise nor flash and are not hidden by the legs.
    for (const Point2& m : pose.near.markers)
        canvas.Marker(Project(m), 5.0);
}

void WalkScene::RenderLab(int frame, std::vector<std::uint8_t>& bgr) const
{
    bgr = m_background;
    Canvas canvas(bgr, m_settings.width, m_settings.height);
    // The walker is placed with the same projection that Truth uses for the markers.
    m_lab->PaintWalker(canvas, Pose(frame), [this](Point2 p) { return Project(p); }, m_projection.pixelsPerCm);
    // The number is built from frame and camera as in Render, so it repeats from run to run but
    // differs between the two cameras.
    m_lab->Expose(bgr, static_cast<std::uint32_t>(frame * 7919 + m_camera), Truth(frame).flash);
}

} // namespace walkgen
