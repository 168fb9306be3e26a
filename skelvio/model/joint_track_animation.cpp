// CAnimation built from a joint-track file: each bone's joint angle is measured in every frame
// and its change becomes that frame's rotation step about the bone's driven axis.
#include "skelvio/model/animation.h"

#include "skelvio/model/skeleton.h"
#include "skelvio/model/vector3.h"

#include "jointtrack/skelvio_reader.h"
#include "labfiles/joint_slots.h"
#include "labfiles/lab_file.h"

#include <algorithm>
#include <cmath>

namespace skelvio {

namespace {

/// Measured angles of the model's rest pose, by bone id 0–17 (0 is unused).
constexpr std::array<float, kLastAnimatedBone + 1> kRestAngles{0,   0,   90,  90,  180, 180, -110, -110, 180,
                                                               180, 180, 180, 180, 180, 180, 180,  180,  180};

/// The axis a measured angle turns: the pelvis's second, every other bone's first.
AxisIndex DrivenAxis(int id)
{
    return id == kPelvis ? kSecondAxis : kFirstAxis;
}

bool IsRightBone(int id)
{
    return id == kRightFemur || id == kRightLowerLeg || id == kRightFoot || (id >= kRightToe1 && id <= kRightToe5);
}

/// Joint slots of a frame: five of each leg.
constexpr std::size_t kSlotsPerFrame = 10;

/// Joint slots of one leg in a frame: hip, knee, ankle, heel, toes.
struct Leg {
    int hip, knee, ankle, heel, toes;
};
// Slots 0–4 drive the right ("r_") bones, slots 5–9 the left ("l_") ones.
constexpr Leg kRightLeg{0, 1, 2, 3, 4};
constexpr Leg kLeftLeg{5, 6, 7, 8, 9};

/// The ten slots of a lab file (.trc, .c3d, .csv) as image-like points: lab metres have Y up,
/// the angles are measured with y down as in the joint-track file, so Y is turned over.
DataFileLoad ReadLabPoints(const std::filesystem::path& path, const labfiles::JointReading& reading,
                           std::vector<common::Point3<float>>& points, std::uint32_t& fps)
{
    const auto read = labfiles::ReadLabFile(path);
    if (!read.value)
        return {{common::StatusCode::Malformed, read.status.message}};
    const auto joints = labfiles::ToJointMarkers(*read.value, reading, labfiles::ExpectedUpOf(path), path.string());
    if (!joints.value)
        return {{common::StatusCode::Malformed, joints.status.message}, {}, reading.mapping ? std::vector<std::string>{} : read.value->markers};
    const auto slots = labfiles::ToJointSlots(joints.value->data, path.string());
    if (!slots.value)
        return {{common::StatusCode::Malformed, slots.status.message}};
    const double rate = std::round(slots.value->frameRate);
    if (!(rate >= 1 && rate <= 1e6))
        return {{common::StatusCode::Malformed, path.string() + ": the frame rate must be at least 1"}};
    const double ySign = slots.value->unit == labfiles::LengthUnit::Metres ? -1.0 : 1.0;
    points.clear();
    points.reserve(slots.value->joints.size());
    for (const common::Point3<double>& p : slots.value->joints)
        points.push_back({static_cast<float>(p.x), static_cast<float>(ySign * p.y), static_cast<float>(p.z)});
    fps = static_cast<std::uint32_t>(rate);
    return {{}, joints.value->note};
}

} // namespace

DataFileLoad CAnimation::LoadJointTracks(const std::filesystem::path& path, const labfiles::JointReading& reading)
{
    std::vector<common::Point3<float>> read;
    std::uint32_t readFps = 0;
    std::int32_t readLoops = 1;
    std::string incomplete;
    std::string note;
    if (labfiles::ReadsAsLabFile(path)) {
        DataFileLoad lab = ReadLabPoints(path, reading, read, readFps);
        if (!lab.status.ok())
            return lab;
        note = std::move(lab.note);
    } else {
        auto outcome = jointtrack::ReadSkelvioJointTrack(path);
        if (!outcome.value) {
            const common::StatusCode code = outcome.status.code == common::StatusCode::CannotOpen ? common::StatusCode::CannotOpen
                                                                                               : common::StatusCode::Malformed;
            return {{code, outcome.status.message}};
        }
        jointtrack::SkelvioJointTrack& track = *outcome.value;
        if (track.framesPerSecond == 0)
            return {{common::StatusCode::Malformed, path.string() + ": the frame rate must be at least 1"}};
        read = std::move(track.points);
        readFps = track.framesPerSecond;
        readLoops = track.loops;
        if (!outcome.status.ok())
            incomplete = outcome.status.message;
    }

    keyframes.clear();
    points = std::move(read);
    previousAngles = kRestAngles;
    fps = readFps;
    loops = readLoops;
    const auto frames = static_cast<int>(points.size() / kSlotsPerFrame);
    for (int f = 0; f < frames; ++f) {
        Keyframe keyframe;
        for (int id = kFirstAnimatedBone; id <= kLastAnimatedBone; ++id) {
            const auto step = static_cast<float>(JointAngleStep(id, f));
            if (step != 0.0F)
                keyframe.push_back({id, DrivenAxis(id), step});
        }
        keyframes.push_back(std::move(keyframe));
    }
    frameCount = static_cast<std::uint32_t>(keyframes.size());
    loopStart = 1;
    loopCounter = 0;
    current = 0;
    paused = false;
    name = "new animation";
    if (!incomplete.empty())
        return {{common::StatusCode::Incomplete, incomplete}, note};
    return {{}, note};
}

double CAnimation::JointAngleStep(int id, int f)
{
    if (id < kFirstAnimatedBone || id > kLastAnimatedBone)
        return 0.0;
    const auto P = [&](int slot) {
        const common::Point3<float>& p = points.at(kSlotsPerFrame * static_cast<std::size_t>(f) + static_cast<std::size_t>(slot));
        return CVector3{p.x, p.y, p.z};
    };
    CVector3 a;
    CVector3 r;
    const Leg& leg = IsRightBone(id) ? kRightLeg : kLeftLeg;
    switch (id) {
    case kPelvis:
        a = P(kRightLeg.hip) - P(kLeftLeg.hip);
        r = {0, 0, 1};
        break;
    case kLeftFemur:
    case kRightFemur:
        a = P(leg.knee) - P(leg.hip);
        r = {1, 0, 0};
        break;
    case kLeftLowerLeg:
    case kRightLowerLeg:
        a = P(leg.ankle) - P(leg.knee);
        r = P(leg.hip) - P(leg.knee);
        break;
    case kLeftFoot:
    case kRightFoot:
        a = P(leg.heel) - P(leg.ankle);
        r = P(leg.knee) - P(leg.ankle);
        break;
    default:  // the five toes of a foot share the angle at the heel
        a = P(leg.toes) - P(leg.heel);
        r = P(leg.ankle) - P(leg.heel);
        break;
    }
    const double lengths = r.Length() * a.Length();
    if (!(lengths > 0.0) || !std::isfinite(lengths))
        return 0.0;
    // Rounding can put the cosine of (anti)parallel vectors just outside −1 … 1.
    const double cosine = std::clamp(a.Dot(r) / lengths, -1.0, 1.0);
    double angle = std::acos(cosine) * 57.29577951308232;
    if (a.x * r.y - a.y * r.x > 0.0)
        angle = -angle;

    const float previous = previousAngles[id];
    previousAngles[id] = static_cast<float>(angle);
    // The stored (single-precision) angle, so a repeated frame gives exactly 0 and the steps
    // add up to rest angle − measured angle.
    double step = static_cast<double>(previous) - static_cast<double>(previousAngles[id]);
    if (step > 180.0)
        step -= 360.0;
    else if (step < -180.0)
        step += 360.0;
    return step;
}

} // namespace skelvio
