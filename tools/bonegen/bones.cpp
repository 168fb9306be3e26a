#include "bones.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace bonegen {

namespace {

// The right side lies towards +z; the left side is its mirror image.
constexpr double kHipZ = 90.0;
const Vec3 kHip{0, 0, kHipZ};
const Vec3 kKnee{0, -500, kHipZ};
const Vec3 kAnkle{0, -940, kHipZ};
const Vec3 kSubtalar{0, -955, kHipZ};

struct ToeShape {
    Vec3 joint;     // metatarsophalangeal joint
    Vec3 base;      // metatarsal base
    double length;
    double radius;
    int phalanges;
};

// Big toe (1) medial, little toe (5) lateral.
const ToeShape kToes[5] = {
    {{188, -1012, 62}, {70, -972, 70}, 62, 9.5, 2},
    {{193, -1014, 78}, {76, -976, 82}, 50, 6.0, 3},
    {{185, -1015, 92}, {72, -979, 93}, 44, 5.5, 3},
    {{175, -1016, 105}, {64, -983, 104}, 38, 5.0, 3},
    {{163, -1017, 118}, {52, -988, 114}, 32, 4.5, 3},
};

std::function<std::array<double, 2>(double)> Constant(double r)
{
    return [r](double) { return std::array<double, 2>{r, r}; };
}

std::function<std::array<double, 2>(double)> Taper(double r0, double r1)
{
    return [r0, r1](double t) {
        const double r = r0 + (r1 - r0) * t;
        return std::array<double, 2>{r, r};
    };
}

/// A long bone's shaft: wide at both ends, slender in the middle.
std::function<std::array<double, 2>(double)> Shaft(std::array<double, 2> top, std::array<double, 2> middle,
                                                   std::array<double, 2> bottom)
{
    return [=](double t) {
        const double wTop = (1 - t) * (1 - t);
        const double wBottom = t * t;
        const double wMiddle = 2 * t * (1 - t);
        return std::array<double, 2>{top[0] * wTop + middle[0] * wMiddle + bottom[0] * wBottom,
                                     top[1] * wTop + middle[1] * wMiddle + bottom[1] * wBottom};
    };
}

Vec3 Midpoint(const Vec3& a, const Vec3& b) { return Lerp(a, b, 0.5); }

MeshBuilder PelvisHalf()
{
    MeshBuilder m;
    // Acetabulum and the body of the ilium above it.
    m.AddEllipsoid({-2, 4, 70}, {33, 33, 24});
    m.AddEllipsoid({-10, 34, 76}, {34, 30, 20});
    // Iliac wing: a flared plate from the front (anterior spine) round to the sacrum.
    m.AddPlate(
        [](double s, double t) {
            const double psi = (20.0 + 130.0 * s) * std::numbers::pi / 180.0;
            const double crest = 112.0 + 40.0 * std::sin(std::numbers::pi * s);
            const double y = 25.0 + t * (crest - 25.0);
            const double rx = 55.0 + 0.40 * (y - 25.0);
            const double rz = 72.0 + 0.55 * (y - 25.0);
            return Vec3{-15.0 + rx * std::cos(psi), y, rz * std::sin(psi)};
        },
        9.0);
    // Pubis and ischium around the obturator foramen.
    m.AddTube({20, -2, 62}, {48, -12, 38}, {62, -30, 9}, Constant(10));
    m.AddTube({62, -44, 9}, {38, -76, 30}, {-18, -80, 52}, Taper(8, 11));
    m.AddTube({-10, -20, 66}, {-18, -45, 64}, {-22, -72, 56}, Taper(16, 13));
    m.AddEllipsoid({-22, -80, 54}, {16, 13, 12});
    return m;
}

MeshBuilder Pelvis()
{
    MeshBuilder right = PelvisHalf();
    MeshBuilder m = right;
    m.Append(right.MirroredZ());
    m.AddEllipsoid({64, -36, 0}, {11, 20, 13});  // pubic symphysis
    // Sacrum and coccyx, curving forwards at the bottom.
    m.AddPlate(
        [](double s, double t) {
            const double y = -45.0 + 180.0 * t;
            const double x = -100.0 + 38.0 * (1 - t) * (1 - t);
            const double halfWidth = 14.0 + 40.0 * t;
            return Vec3{x, y, (1 - 2 * s) * halfWidth};
        },
        28.0);
    return m;
}

MeshBuilder Femur()
{
    MeshBuilder m;
    m.AddEllipsoid(kHip, {24, 24, 24});
    m.AddTube(kHip, {-2, -18, 110}, {-4, -40, 128}, Taper(15, 18));
    m.AddEllipsoid({-8, -30, 140}, {20, 27, 16});   // greater trochanter
    m.AddEllipsoid({-14, -72, 110}, {10, 11, 9});   // lesser trochanter
    m.AddTube({-4, -40, 130}, {14, -250, 116}, {0, -455, 94}, Shaft({16, 17}, {13, 14}, {22, 26}));
    m.AddEllipsoid({-4, -478, 112}, {30, 24, 17});  // lateral condyle
    m.AddEllipsoid({-4, -480, 70}, {30, 23, 18});   // medial condyle
    m.AddEllipsoid({16, -462, 91}, {11, 22, 20});   // patellar surface
    return m;
}

MeshBuilder LowerLeg()
{
    MeshBuilder m;
    m.AddEllipsoid({-2, -516, 88}, {30, 13, 40});   // tibial plateau
    m.AddEllipsoid({20, -552, 90}, {10, 16, 12});   // tuberosity
    m.AddTube({0, -522, 86}, {8, -720, 84}, {0, -908, 80}, Shaft({22, 27}, {14, 12}, {18, 20}));
    m.AddEllipsoid({0, -915, 84}, {22, 15, 22});    // distal tibia
    m.AddEllipsoid({0, -926, 66}, {13, 20, 9});     // medial malleolus
    m.AddEllipsoid({-14, -540, 123}, {11, 11, 10}); // fibular head
    m.AddTube({-14, -540, 123}, {-16, -740, 124}, {-10, -928, 117}, Taper(7, 8));
    m.AddEllipsoid({-10, -940, 117}, {12, 22, 9});  // lateral malleolus
    return m;
}

MeshBuilder Talus()
{
    MeshBuilder m;
    m.AddEllipsoid({2, -948, 90}, {26, 15, 19});    // trochlea
    m.AddEllipsoid({30, -960, 86}, {16, 12, 14});   // neck and head
    return m;
}

MeshBuilder Foot()
{
    MeshBuilder m;
    const Vec3 heelAxis = Normalized({95, 25, 0});
    m.AddEllipsoid({-28, -988, 92}, {48, 22, 20}, {heelAxis, Cross({0, 0, 1}, heelAxis), Vec3{0, 0, 1}});
    m.AddEllipsoid({-68, -1000, 92}, {16, 20, 18});  // heel tuberosity
    m.AddEllipsoid({42, -968, 78}, {12, 14, 18});    // navicular
    m.AddEllipsoid({36, -990, 108}, {18, 13, 14});   // cuboid
    for (double z : {66.0, 80.0, 94.0})
        m.AddEllipsoid({62, -976, z}, {12, 13, 7});  // cuneiforms
    for (const ToeShape& toe : kToes) {
        const Vec3 head = toe.joint - Vec3{9, 0, 0};
        const Vec3 bend = Midpoint(toe.base, head) + Vec3{0, 6, 0};
        const double r = toe.radius * 0.8;
        m.AddTube(toe.base, bend, head, Shaft({r * 1.3, r * 1.3}, {r, r}, {r * 1.1, r * 1.1}));
        m.AddEllipsoid(head, {toe.radius * 1.1, toe.radius * 1.15, toe.radius * 1.05});
    }
    return m;
}

MeshBuilder Toe(const ToeShape& toe)
{
    MeshBuilder m;
    Vec3 start = toe.joint;
    double r = toe.radius;
    const double segment = toe.length / toe.phalanges;
    for (int k = 0; k < toe.phalanges; ++k) {
        const Vec3 end = start + Vec3{segment, -segment * 0.12, 0};
        m.AddTube(start, Midpoint(start, end) + Vec3{0, 1.0, 0}, end, Taper(r * 0.9, r * 0.75));
        m.AddEllipsoid(end, {r * 0.85, r * 0.8, r * 0.85});
        start = end;
        r *= 0.85;
    }
    return m;
}

void Add(std::vector<BoneMesh>& bones, const std::string& side, const std::string& name, const Vec3& pivot,
         const MeshBuilder& right)
{
    if (side == "r_")
        bones.push_back({"obj/r_" + name + ".obj", pivot, right});
    else
        bones.push_back({"obj/l_" + name + ".obj", {pivot[0], pivot[1], -pivot[2]}, right.MirroredZ()});
}

} // namespace

std::vector<BoneMesh> BuildBones()
{
    std::vector<BoneMesh> bones;
    bones.push_back({"obj/pelvis.obj", {0, 0, 0}, Pelvis()});
    const MeshBuilder femur = Femur();
    const MeshBuilder lowerLeg = LowerLeg();
    const MeshBuilder talus = Talus();
    const MeshBuilder foot = Foot();
    for (const std::string side : {"l_", "r_"}) {
        Add(bones, side, "femur", kHip, femur);
        Add(bones, side, "lower_leg", kKnee, lowerLeg);
        Add(bones, side, "talus", kAnkle, talus);
        Add(bones, side, "foot", kSubtalar, foot);
        for (int i = 0; i < 5; ++i)
            Add(bones, side, "toe" + std::to_string(i + 1), kToes[i].joint, Toe(kToes[i]));
    }
    return bones;
}

std::string AxisFileText()
{
    struct Axis {
        double x, y, z, lower, upper;
    };
    struct Entry {
        int id;
        std::vector<Axis> axes;
    };
    // Axis 0 of every leg bone is flexion about z, the axis the joint-track conversion drives:
    // for a figure walking to the right of the picture it is positive for hip flexion, foot
    // dorsiflexion and toe extension and negative for knee flexion. Axes 1 and 2 are the turn
    // about the long axis and the sideways swing, signed so that the two sides mirror.
    // The conversion measures the foot from a heel marker level with the ankle; a marker lower
    // on the heel reads 30–40° of dorsiflexion when standing, so the foot may go to 45°. The toes
    // read far beyond any real extension and rest at their upper limit, flat.
    std::vector<Entry> entries = {
        {1, {{0, 0, 1, -30, 30}, {0, 1, 0, -90, 90}, {1, 0, 0, -20, 20}}},
        {2, {{0, 0, 1, -30, 120}, {0, 1, 0, -40, 45}, {1, 0, 0, -30, 45}}},
        {3, {{0, 0, 1, -30, 120}, {0, -1, 0, -40, 45}, {-1, 0, 0, -30, 45}}},
        {4, {{0, 0, 1, -140, 5}, {0, 1, 0, -20, 20}}},
        {5, {{0, 0, 1, -140, 5}, {0, -1, 0, -20, 20}}},
        {6, {{0, 0, 1, -50, 45}, {0, 1, 0, -20, 20}, {-1, 0, 0, -15, 30}}},
        {7, {{0, 0, 1, -50, 45}, {0, -1, 0, -20, 20}, {1, 0, 0, -15, 30}}},
    };
    for (int id = 8; id <= 17; ++id)
        entries.push_back({id, {{0, 0, 1, -40, 0}}});

    std::string text;
    char line[128];
    for (const Entry& e : entries) {
        std::snprintf(line, sizeof line, "%d %zu\r\n", e.id, e.axes.size());
        text += line;
        for (const Axis& a : e.axes) {
            std::snprintf(line, sizeof line, "%g %g %g %g %g\r\n", a.x, a.y, a.z, a.lower, a.upper);
            text += line;
        }
    }
    return text;
}

} // namespace bonegen
