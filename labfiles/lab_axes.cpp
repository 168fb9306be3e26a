/*
 * Derives a trial's directions from averaged marker positions: which file axis is vertical, and
 * which way the walk runs across the floor. Means are taken over frames where both markers are
 * present, so gaps neither count nor shift them. The up axis, parsed from text or found by
 * VerticalOfJoints, goes into AxesOfWalk. The two read their index triples differently: hip, knee,
 * heel in the first, hip, heel, toes in the second.
 */
#include "labfiles/lab_axes.h"

#include <cctype>
#include <cmath>

namespace labfiles {
namespace {

using Vector = std::array<double, 3>;

Vector Of(const common::Point3<double>& p) { return {p.x, p.y, p.z}; }

/// The mean of `to` − `from` over the frames where both are present; nothing when none are.
std::optional<Vector> MeanDifference(const LabData& data, std::size_t from, std::size_t to)
{
    Vector sum{};
    std::size_t count = 0;
    for (std::size_t f = 0; f < data.frameCount; ++f) {
        const LabSample& a = data.At(f, from);
        const LabSample& b = data.At(f, to);
        if (!a || !b)
            continue;
        const Vector va = Of(*a), vb = Of(*b);
        for (int i = 0; i < 3; ++i)
            sum[i] += vb[i] - va[i];
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    for (double& v : sum)
        v /= static_cast<double>(count);
    return sum;
}

/// `v` without its component along `up`.
Vector OnFloor(Vector v, SignedAxis up)
{
    // Zeroing one component is enough because up is one of the file's own axes; its sign does not
    // matter here.
    v[static_cast<std::size_t>(up.axis)] = 0;
    return v;
}

Vector Cross(const Vector& a, const Vector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Length(const Vector& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

/// The hip's travel from its first to its last present sample.
Vector Travel(const LabData& data, std::size_t hip)
{
    std::optional<Vector> first, last;
    for (std::size_t f = 0; f < data.frameCount; ++f)
        if (const LabSample& p = data.At(f, hip)) {
            if (!first)
                first = Of(*p);
            last = Of(*p);
        }
    // A hip without samples gives a zero vector, which adds nothing to the sum in AxesOfWalk.
    if (!first)
        return {};
    return {(*last)[0] - (*first)[0], (*last)[1] - (*first)[1], (*last)[2] - (*first)[2]};
}

} // namespace

std::optional<SignedAxis> ParseSignedAxis(std::string_view text)
{
    int sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    if (text.size() != 1)
        return std::nullopt;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    if (c < 'X' || c > 'Z')
        return std::nullopt;
    return SignedAxis{c - 'X', sign};
}

std::string SignedAxisText(SignedAxis axis)
{
    return std::string(axis.sign < 0 ? "-" : "+") + static_cast<char>('X' + axis.axis);
}

std::optional<SignedAxis> VerticalOfJoints(const LabData& data, const std::vector<std::array<std::size_t, 3>>& legs)
{
    Vector kneeToHip{}, heelToKnee{};
    bool any = false;
    for (const auto& [hip, knee, heel] : legs) {
        const auto upper = MeanDifference(data, knee, hip);
        const auto lower = MeanDifference(data, heel, knee);
        // A leg counts only with both segments, so the two sums cover the same legs.
        if (!upper || !lower)
            continue;
        for (int i = 0; i < 3; ++i) {
            kneeToHip[i] += (*upper)[i];
            heelToKnee[i] += (*lower)[i];
        }
        any = true;
    }
    if (!any)
        return std::nullopt;
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(kneeToHip[i] + heelToKnee[i]) > std::abs(kneeToHip[axis] + heelToKnee[axis]))
            axis = i;
    const int sign = kneeToHip[axis] + heelToKnee[axis] < 0 ? -1 : 1;
    // Both segments must point the same way as their sum. Knee to hip −0.4 and heel to knee −0.45
    // on Y give sign −1 and pass as −Y; a zero or NaN component is refused.
    if (!(sign * kneeToHip[axis] > 0 && sign * heelToKnee[axis] > 0))
        return std::nullopt;
    return SignedAxis{axis, sign};
}

SagittalAxes AxesOfWalk(const LabData& data, SignedAxis up, const std::vector<std::array<std::size_t, 3>>& legs)
{
    Vector along{};
    for (const auto& [hip, heel, toes] : legs)
        if (const auto foot = MeanDifference(data, heel, toes))
            for (int i = 0; i < 3; ++i)
                along[i] += (*foot)[i];
    along = OnFloor(along, up);
    if (Length(along) == 0)
        for (const auto& [hip, heel, toes] : legs) {
            const Vector travel = Travel(data, hip);
            for (int i = 0; i < 3; ++i)
                along[i] += travel[i];
        }
    // Dropped again because the hip's travel may have brought a vertical part back in.
    along = OnFloor(along, up);
    // With no foot line and no travel, an axis other than up is taken, so the length divided by
    // below is not zero; Z up gives Y.
    if (Length(along) == 0)
        along[static_cast<std::size_t>((up.axis + 2) % 3)] = 1;  // for Y up: X
    std::size_t larger = 0;
    for (std::size_t i = 1; i < 3; ++i)
        if (std::abs(along[i]) > std::abs(along[larger]))
            larger = i;
    const double length = Length(along);
    // Walks in opposite directions get the same forward: (−0.2, 0, 0.05) with Y up becomes about
    // (0.97, 0, −0.24).
    const double sign = along[larger] < 0 ? -1 : 1;
    SagittalAxes axes;
    for (int i = 0; i < 3; ++i) {
        axes.forward[i] = sign * (along[i] / length);
        axes.up[i] = i == up.axis ? up.sign : 0;
    }
    // Already of unit length, since forward has no component along up and both are unit vectors.
    axes.side = Cross(axes.forward, axes.up);
    return axes;
}

} // namespace labfiles
