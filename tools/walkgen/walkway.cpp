#include "tools/walkgen/walkway.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace walkgen {
namespace {

constexpr double kWalkwayCm = 340;      // the stretch of floor the picture spans, at most
constexpr double kPictureCm = 195;      // floor to top of the picture, at most
constexpr double kOutsideCm = 65;       // the hip this far outside the picture: no part in it
constexpr double kLeadSeconds = 0.6;    // empty picture before the walker comes in
constexpr double kTailSeconds = 0.6;    // and after the walker has left
constexpr double kMarkerCm = 1.5;       // marker radius
constexpr double kFarShadow = 0.55;     // the far leg's light, the near one's being 1
constexpr double kFarMarker = 0.7;      // and its marker's, which shines a little more
constexpr double kFlickerHz = 99.6;     // twice the mains, a little off its nominal 50 Hz
constexpr double kFlickerDepth = 0.07;
constexpr double kReadout = 0.9;        // share of the frame interval the rolling shutter reads rows
constexpr int kNoise = 6;
constexpr double kSeenShare = 0.9;      // of a marker's disc, for it to count as seen

constexpr Bgr kHair{30, 35, 45};
constexpr Bgr kSkirting{90, 95, 100};
constexpr Bgr kLightRed{40, 30, 235};
constexpr Bgr kExtinguisher{35, 28, 185};
constexpr Bgr kHose{25, 25, 28};

struct Paint {
    Bgr centre, rim;
};

Paint MarkerPaint(MarkerColour colour)
{
    switch (colour) {
    case MarkerColour::Red: return {{45, 40, 225}, {30, 25, 180}};
    case MarkerColour::Green: return {{70, 205, 60}, {50, 160, 40}};
    case MarkerColour::Bright: return {{255, 255, 255}, {230, 230, 230}};
    }
    return {};
}

Bgr Wall(int x, int y)
{
    const int band = static_cast<int>(std::sin(x * 0.021) * 5 + std::sin(y * 0.05) * 3);
    return {130 + band, 150 + band, 170 + band};
}

Bgr Floor(int x, int y, double pixelsPerCm)
{
    const double cm = x / pixelsPerCm;
    const int grain = static_cast<int>(std::sin(cm * 0.15 + std::sin(y * 0.4) * 3) * 12);
    const int seam = std::fmod(cm, 28.0) < 0.6 ? 30 : 0;
    return {60 + grain - seam, 100 + grain - seam, 150 + grain - seam};
}

// A small fast generator for the sensor noise: a full-HD picture takes six million draws.
struct NoiseSource {
    std::uint32_t state;
    int Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % (2 * kNoise + 1)) - kNoise;
    }
};

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

Point2 Shifted(Point2 p, double dx) { return {p.x + dx, p.y}; }

// Walking speed in cm per second: the stance foot stands still on the floor while the hip
// passes over it.
double WalkingSpeed(const GaitCurves& curves, const Body& body, double cycle)
{
    const double stanceX0 = PoseAt(curves, body, cycle, 0.15 * cycle).near.ankle.x;
    const double stanceX1 = PoseAt(curves, body, cycle, 0.45 * cycle).near.ankle.x;
    return (stanceX0 - stanceX1) / (0.3 * cycle);
}

} // namespace

double PixelsPerCm(const WalkSettings& settings)
{
    return std::min(settings.width / kWalkwayCm, settings.height / kPictureCm);
}

int WalkwayPassFrames(const WalkSettings& settings)
{
    const double speed = WalkingSpeed(GaitCurves(settings.amplitude), Body(), settings.cycleSeconds);
    const double pictureCm = settings.width / PixelsPerCm(settings);
    const double seconds = kLeadSeconds + (pictureCm + 2 * kOutsideCm) / speed + kTailSeconds;
    return static_cast<int>(std::ceil(seconds * settings.fps)) + settings.offsetFrames;
}

Walkway::Walkway(const WalkSettings& settings, int camera)
    : m_settings(settings),
      m_camera(camera),
      m_curves(settings.amplitude),
      m_speed(WalkingSpeed(m_curves, m_body, settings.cycleSeconds)),
      m_pixelsPerCm(PixelsPerCm(settings)),
      m_groundRow(settings.height * 0.92)
{

    const int w = settings.width, h = settings.height;

    m_room.resize(static_cast<std::size_t>(w) * h * 3);
    Canvas canvas(m_room, w, h);
    const int floorRow = static_cast<int>(m_groundRow - 3 * m_pixelsPerCm);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            canvas.Put(x, y, y < floorRow ? Wall(x, y) : Floor(x, y, m_pixelsPerCm));
    const double s = m_pixelsPerCm;
    const double span = w / s;
    canvas.Capsule(Project({-kOutsideCm, 6}), Project({span + kOutsideCm, 6}), 3 * s, kSkirting);
    // A red extinguisher on the floor by the wall, and a standby light as small as a marker at
    // knee height: red look-alikes the walker passes in front of.
    const double extinguisher = 0.28 * span, light = 0.75 * span;
    canvas.Capsule(Project({extinguisher, 14}), Project({extinguisher, 58}), 8 * s, kExtinguisher);
    canvas.Capsule(Project({extinguisher, 66}), Project({extinguisher + 9, 50}), 1.2 * s, kHose);
    canvas.Ball(Project({light, 48}), kMarkerCm * s, kLightRed, Scaled(kLightRed, 0.85));

    // One lamp high up over the middle of the walkway.
    const double lampX = 0.55 * w, lampY = 0.15 * h, spread = 0.5 * w;
    m_lightColumns.resize(static_cast<std::size_t>(w));
    m_lightRows.resize(static_cast<std::size_t>(h));
    for (int x = 0; x < w; ++x)
        m_lightColumns[x] = static_cast<float>(std::exp(-(x - lampX) * (x - lampX) / (2 * spread * spread)));
    for (int y = 0; y < h; ++y)
        m_lightRows[y] = static_cast<float>(std::exp(-(y - lampY) * (y - lampY) / (2 * spread * spread)));
}

PixelPoint Walkway::Project(Point2 world) const
{
    const double column = m_pixelsPerCm * world.x;
    return {m_camera == 1 ? column : m_settings.width - column, m_groundRow - m_pixelsPerCm * world.y};
}

int Walkway::RealFrame(int frame) const { return frame + (m_camera == 2 ? m_settings.offsetFrames : 0); }

double Walkway::Seconds(int frame) const { return static_cast<double>(RealFrame(frame)) / m_settings.fps; }

bool Walkway::Flash(int frame) const
{
    const int real = RealFrame(frame);
    return real >= m_settings.flashRealFrame && real < m_settings.flashRealFrame + m_settings.flashLength;
}

std::vector<Walkway::Shape> Walkway::FigureAt(double seconds) const
{
    // Camera 2 sees the other side: its marked leg is the right one, half a cycle on.
    const double legSeconds = seconds + (m_camera == 2 ? m_settings.cycleSeconds / 2 : 0);
    WalkPose pose = PoseAt(m_curves, m_body, m_settings.cycleSeconds, legSeconds);
    const double walked = -kOutsideCm + m_speed * (seconds - kLeadSeconds);
    const double s = m_pixelsPerCm;
    std::vector<Shape> shapes;
    auto limb = [&](Point2 a, Point2 b, double halfWidthCm, Bgr colour) {
        shapes.push_back({Project(Shifted(a, walked)), Project(Shifted(b, walked)), halfWidthCm * s, colour, -1, colour});
    };
    const Paint paint = MarkerPaint(m_settings.markerColour);
    auto marker = [&](Point2 at, int slot, double light) {
        const PixelPoint c = Project(Shifted(at, walked));
        shapes.push_back({c, c, kMarkerCm * s, Scaled(paint.centre, light), slot, Scaled(paint.rim, light)});
    };
    auto leg = [&](const LegPose& l, double light) {
        const Point2 hem{l.hip.x + 0.45 * (l.knee.x - l.hip.x), l.hip.y + 0.45 * (l.knee.y - l.hip.y)};
        limb(l.knee, l.ankle, 4.5, Scaled(kLabSkin, light));
        limb(hem, l.knee, 5.8, Scaled(kLabSkin, light));
        limb(l.hip, hem, 7.5, Scaled(kLabShorts, light));
        limb(l.heelBack, l.toeTip, 3.5, Scaled(kLabShoe, light));
        limb(l.ankle, l.heelBack, 4, Scaled(kLabShoe, light));
    };
    const Point2 hip = pose.near.hip;
    limb({hip.x, hip.y + 8}, {hip.x, hip.y + 55}, 16, kLabShirt);
    limb({hip.x, hip.y - 2}, {hip.x, hip.y + 10}, 15, kLabShorts);
    limb({hip.x + 1, hip.y + 75}, {hip.x + 1, hip.y + 75}, 10, kLabSkin);
    limb({hip.x - 1, hip.y + 80}, {hip.x - 2, hip.y + 81}, 9.5, kHair);
    leg(pose.far, kFarShadow);
    // A marker set worn on both legs: of the far leg's, only its heel marker shows past the near leg.
    // A retro-reflective marker shines with the camera's own light, in shadow or not.
    marker(pose.far.markers[kHeelMarker], kFarHeel, m_settings.markerColour == MarkerColour::Bright ? 1 : kFarMarker);
    leg(pose.near, 1);
    for (int m = 0; m < kMarkerCount; ++m)
        marker(pose.near.markers[m], m, 1);
    // The near arm swings against the near leg, its forearm and hand passing over the hip marker.
    const double swing = Radians(-0.7 * (pose.near.angles.hip - 10));
    const Point2 shoulder{hip.x, hip.y + 50};
    const Point2 elbow{shoulder.x + 30 * std::sin(swing), shoulder.y - 30 * std::cos(swing)};
    const double forearm = swing + Radians(15);
    const Point2 wrist{elbow.x + 26 * std::sin(forearm), elbow.y - 26 * std::cos(forearm)};
    const Point2 fingers{wrist.x + 8 * std::sin(forearm), wrist.y - 8 * std::cos(forearm)};
    limb(shoulder, elbow, 4.5, Scaled(kLabShirt, 0.9));
    limb(elbow, wrist, 3.5, kLabSkin);
    limb(wrist, fingers, 4, kLabSkin);
    return shapes;
}

std::vector<double> Walkway::ExposureTimes(int frame) const
{
    // The shutter stays open for `shutter` of the frame interval around the frame's moment;
    // enough moments in between that the fastest marker moves a third of its radius at most.
    const double mid = Seconds(frame);
    const double open = std::clamp(m_settings.shutter, 0.0, 1.0) / m_settings.fps;
    if (open <= 0)
        return {mid};
    const std::vector<Shape> first = FigureAt(mid - open / 2), last = FigureAt(mid + open / 2);
    double fastest = 0;
    for (std::size_t k = 0; k < first.size(); ++k)
        if (first[k].marker >= 0)
            fastest = std::max(fastest, std::hypot(last[k].a.x - first[k].a.x, last[k].a.y - first[k].a.y));
    const int count = std::clamp(static_cast<int>(std::ceil(fastest / (kMarkerCm * m_pixelsPerCm / 3))) + 1, 2, 64);
    std::vector<double> times;
    for (int k = 0; k < count; ++k)
        times.push_back(mid - open / 2 + open * (k + 0.5) / count);
    return times;
}

namespace {

bool Inside(PixelPoint p, int width, int height) { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }

// The share of a marker's disc inside the picture and not under a shape drawn after it.
double SeenShare(const std::vector<Walkway::Shape>& shapes, std::size_t marker, int width, int height)
{
    constexpr int kRings = 4, kSpokes = 12;
    const Walkway::Shape& m = shapes[marker];
    int seen = 0, all = 0;
    for (int ring = 0; ring <= kRings; ++ring)
        for (int spoke = 0; spoke < (ring == 0 ? 1 : kSpokes); ++spoke) {
            const double r = m.halfWidth * ring / kRings, a = 2 * std::numbers::pi * spoke / kSpokes;
            const PixelPoint p{m.a.x + r * std::cos(a), m.a.y + r * std::sin(a)};
            ++all;
            bool covered = !Inside(p, width, height);
            for (std::size_t k = marker + 1; k < shapes.size() && !covered; ++k)
                covered = shapes[k].marker < 0 && InCapsule(p, shapes[k].a, shapes[k].b, shapes[k].halfWidth);
            seen += covered ? 0 : 1;
        }
    return static_cast<double>(seen) / all;
}

} // namespace

FrameTruth Walkway::Truth(int frame) const
{
    FrameTruth truth;
    truth.realFrame = RealFrame(frame);
    truth.flash = Flash(frame);
    const double legSeconds = Seconds(frame) + (m_camera == 2 ? m_settings.cycleSeconds / 2 : 0);
    truth.angles = PoseAt(m_curves, m_body, m_settings.cycleSeconds, legSeconds).near.angles;

    // A blurred marker's centre is its streak's: the mean of where it was while the shutter was open.
    const std::vector<double> times = ExposureTimes(frame);
    std::array<PixelPoint, kMarkerCount + 1> sum{};
    for (const double t : times)
        for (const Shape& shape : FigureAt(t))
            if (shape.marker >= 0) {
                sum[shape.marker].x += shape.a.x / times.size();
                sum[shape.marker].y += shape.a.y / times.size();
            }
    std::copy_n(sum.begin(), kMarkerCount, truth.markers.begin());
    truth.farHeel = sum[kFarHeel];

    const std::vector<Shape> now = FigureAt(Seconds(frame));
    for (std::size_t k = 0; k < now.size(); ++k)
        if (now[k].marker >= 0) {
            const bool seen = SeenShare(now, k, m_settings.width, m_settings.height) >= kSeenShare;
            (now[k].marker == kFarHeel ? truth.farHeelSeen : truth.seen[now[k].marker]) = seen;
        }
    return truth;
}

void Walkway::Render(int frame, std::vector<std::uint8_t>& bgr) const
{
    bgr = m_room;
    const int w = m_settings.width, h = m_settings.height;
    const std::vector<double> times = ExposureTimes(frame);
    std::vector<std::vector<Shape>> figures;
    double x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (const double t : times) {
        figures.push_back(FigureAt(t));
        for (const Shape& s : figures.back()) {
            x0 = std::min({x0, s.a.x - s.halfWidth, s.b.x - s.halfWidth});
            x1 = std::max({x1, s.a.x + s.halfWidth, s.b.x + s.halfWidth});
            y0 = std::min({y0, s.a.y - s.halfWidth, s.b.y - s.halfWidth});
            y1 = std::max({y1, s.a.y + s.halfWidth, s.b.y + s.halfWidth});
        }
    }
    // Only the box the walker sweeps through changes; every moment of the exposure is painted
    // over the room there and the moments are averaged.
    const int bx0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), bx1 = std::min(w - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int by0 = std::max(0, static_cast<int>(std::floor(y0)) - 1), by1 = std::min(h - 1, static_cast<int>(std::ceil(y1)) + 1);
    if (bx0 <= bx1 && by0 <= by1) {
        const std::size_t rowBytes = static_cast<std::size_t>(bx1 - bx0 + 1) * 3;
        std::vector<std::uint32_t> sums(rowBytes * (by1 - by0 + 1), 0);
        std::vector<std::uint8_t> moment = m_room;
        Canvas canvas(moment, w, h);
        for (const std::vector<Shape>& figure : figures) {
            for (int y = by0; y <= by1; ++y) {
                const std::size_t at = (static_cast<std::size_t>(y) * w + bx0) * 3;
                std::copy_n(&m_room[at], rowBytes, &moment[at]);
            }
            for (const Shape& s : figure) {
                if (s.marker >= 0)
                    canvas.Ball(s.a, s.halfWidth, s.colour, s.rim);
                else
                    canvas.Capsule(s.a, s.b, s.halfWidth, s.colour);
            }
            for (int y = by0; y <= by1; ++y) {
                const std::uint8_t* from = &moment[(static_cast<std::size_t>(y) * w + bx0) * 3];
                std::uint32_t* to = &sums[rowBytes * (y - by0)];
                for (std::size_t i = 0; i < rowBytes; ++i)
                    to[i] += from[i];
            }
        }
        const auto n = static_cast<std::uint32_t>(figures.size());
        for (int y = by0; y <= by1; ++y) {
            std::uint8_t* to = &bgr[(static_cast<std::size_t>(y) * w + bx0) * 3];
            const std::uint32_t* from = &sums[rowBytes * (y - by0)];
            for (std::size_t i = 0; i < rowBytes; ++i)
                to[i] = static_cast<std::uint8_t>((from[i] + n / 2) / n);
        }
    }
    Expose(frame, bgr);
}

void Walkway::Expose(int frame, std::vector<std::uint8_t>& bgr) const
{
    const int w = m_settings.width, h = m_settings.height;
    const double start = Seconds(frame);
    const int lift = Flash(frame) ? 60 : 0;
    NoiseSource noise{static_cast<std::uint32_t>(frame * 7919 + m_camera) * 2654435761u | 1u};
    for (int y = 0; y < h; ++y) {
        // The rolling shutter reads the rows one after another while the light flickers.
        const double rowTime = start + kReadout * y / (static_cast<double>(h) * m_settings.fps);
        const double flicker = 1 + kFlickerDepth * std::cos(2 * std::numbers::pi * kFlickerHz * rowTime);
        std::uint8_t* row = &bgr[static_cast<std::size_t>(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            const double light = flicker * (0.8 + 0.3 * m_lightColumns[x] * m_lightRows[y]);
            for (int c = 0; c < 3; ++c) {
                std::uint8_t& v = row[x * 3 + c];
                v = static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * light + 0.5) + noise.Next() + lift, 0, 255));
            }
        }
    }
}

} // namespace walkgen
